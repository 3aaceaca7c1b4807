#!/bin/sh
# make demo: builds the win64 tree, assembles build/package/, runs the
# installer unattended ("/Silent") under Wine in a fresh prefix and prints
# what happened. With --gui the installer runs on the caller's X display
# (message boxes then wait for a person). With --report it only prints what
# the last run left in build/demo/prefix.
set -eu
BX_ROOT=$(cd "$(dirname "$0")/.." && pwd)
export BX_ROOT
. "$BX_ROOT/scripts/wine-env.sh"
gui=0
report=0
[ "${1:-}" = "--gui" ] && gui=1
[ "${1:-}" = "--report" ] && report=1
demo=$BX_BUILD/demo
package_dir=$demo/prefix/drive_c/Package
status="(not run now)"

run_installer() {
    "$BX_ROOT/scripts/setup.sh"
    "$BX_ROOT/scripts/build.sh" win64
    "$BX_ROOT/scripts/assemble-package.sh"
    "$BX_ROOT/scripts/wine-prefix.sh"

    rm -rf "$demo"
    mkdir -p "$demo"
    export WINEPREFIX=$demo/prefix
    export BX_PRODUCT_JOURNAL='C:\product-journal.txt'
    cp -a "$BX_WINE_DIR/template" "$WINEPREFIX"
    cp -r "$BX_BUILD/package" "$package_dir"

    echo
    echo "demo: running C:\\Package\\InstallWizard.exe /Silent in $WINEPREFIX"
    status=0
    if [ $gui = 1 ]; then
        [ -n "${DISPLAY:-}" ] || { echo "demo-gui: DISPLAY is not set" >&2; exit 1; }
        "$WINE" "$package_dir/InstallWizard.exe" || status=$?
    else
        # Unattended: message boxes take their default answers and are logged.
        BXTOOLS_ANSWERS="" "$BX_ROOT/scripts/with-display.sh" "$WINE" "$package_dir/InstallWizard.exe" /Silent ||
            status=$?
    fi
    "$WINESERVER" -w
}

[ $report = 1 ] || run_installer
export WINEPREFIX=$demo/prefix
[ -d "$WINEPREFIX/drive_c" ] || { echo "demo: no prefix at $WINEPREFIX (run make demo first)" >&2; exit 1; }

user=$(ls "$WINEPREFIX/drive_c/users" | grep -v Public | head -1)
log="$WINEPREFIX/drive_c/users/$user/Temp/Install Wizard.log"
dest_win=$(sed -n 's|.*<InstallToPath>\(.*\)</InstallToPath>.*|\1|p' "$BX_ROOT/demo/Install.xml" | head -1)
dest=$WINEPREFIX/drive_c/$(printf '%s' "$dest_win" | sed 's|^[A-Za-z]:\\||; s|\\|/|g')

# Prints a registry key with everything under it, or says it is absent. reg
# runs from the system folder: a reg.exe in the current folder would win.
show_key() {
    echo "  $1"
    if out=$(cd "$WINEPREFIX/drive_c/windows/system32" && "$WINE" reg query "$1" /s 2>/dev/null </dev/null); then
        lines=$(printf '%s\n' "$out" | tr -d '\r' | sed '/^$/d')
        if [ "$(printf '%s\n' "$lines" | wc -l)" -le 1 ]; then
            echo "      (empty)"
        else
            printf '%s\n' "$lines" | sed 's|^|      |'
        fi
    else
        echo "      (not written)"
    fi
}

echo "  exit code:   $status"
echo
echo "--- destination $dest_win ---"
if [ -d "$dest" ]; then
    (cd "$dest" && find . | sed '1d; s|^\./|  |' | sort)
    [ -n "$(ls -A "$dest")" ] || echo "  (empty)"
else
    echo "  (not created)"
fi
echo
echo "--- registry records ---"
echo "uninstall entries:"
show_key 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall\Cantora 23'
echo "installation records:"
show_key 'HKLM\Software\Brenix\Coravel\Installations'
echo "product keys and settings (Finalize lives under Installer):"
show_key 'HKLM\Software\Brenix\Cantora 23'
show_key 'HKCU\Software\Brenix\Cantora 23'
echo "work for the next log-on:"
show_key 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\RunOnce'
echo "associations:"
show_key 'HKLM\Software\RegisteredApplications'
show_key 'HKLM\Software\Clients\Media'
echo
echo "--- Finish.txt (the run request for the program that started the installer) ---"
if [ -f "$package_dir/Finish.txt" ]; then
    iconv -f UTF-16 -t UTF-8 "$package_dir/Finish.txt" | tr -d '\r' | sed 's|^|  |'
    echo
else
    echo "  (none: a /Silent run leaves no run request)"
fi
echo
echo "--- programs the installer started (product journal) ---"
if [ -s "$WINEPREFIX/drive_c/product-journal.txt" ]; then
    tr -d '\r' <"$WINEPREFIX/drive_c/product-journal.txt" | sed 's|^|  |'
else
    echo "  (none)"
fi
echo
echo "--- the installer's log: $log ---"
printf '    (%s inside the prefix)\n' "C:\\users\\$user\\Temp\\Install Wizard.log"
if [ -f "$log" ]; then
    printf '    %s lines; its last 40:\n' "$(wc -l <"$log")"
    tail -n 40 "$log" | sed 's/\r$//'
else
    echo "(no log written)"
fi
echo "---"
echo "demo: 'make screenshots' saves every page of the installer's flows into build/screenshots/."
