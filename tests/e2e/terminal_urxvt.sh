#!/usr/bin/env bash
# qz in a real urxvt under Xvfb: the editing keys that need keypad-transmit
# mode work, and after qz the terminal sends its normal bytes again.
. "$(dirname "$0")/lib/x11.bash" "$1" urxvt
x11_check_editing yes
