[Playlist]
Name=Startup Media
Entry1=Welcome.wav
