[Playlist]
Name=Welcome
Entry1=[Program Folder]Media\Welcome.wav
