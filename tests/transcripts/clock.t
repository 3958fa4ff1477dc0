# The /T switch. Dates and times change from run to run, so these cases use
# the modes whose text is fixed; the other pieces are checked by the unit
# tests with a clock that stands still.

### the reset notice and an elapsed time of zero after a reset
$ /T:16 /T:48 /T:R /TR /T:r
>     [Timer Reset]
>     [Timer Reset]00:00:00
>     [Timer Reset]
>     [Timer Reset]
>     [Timer Reset]
status 0

### mode 0 and bits above 32 write only the newline
$ /T:0 /T:64 /T:128
> \x20\x20\x20\x20
> \x20\x20\x20\x20
> \x20\x20\x20\x20
status 0

### a mode beyond the long limit is refused, not taken for mode 0
$ 2 /T:2147483648 3 /T:4294967312 4 /T:0b10-2147483648 5
>     2
> ?/T value must be [-2147483647..2147483647], ignored.
>     3
> ?/T value must be [-2147483647..2147483647], ignored.
>     4
> ?/T value must be [-2147483647..2147483647], ignored.
>     5
status 1

### a number after the letter replaces the mode
$ /T:R48 /T:S16 /T:RS48
>     [Timer Reset]00:00:00
>     [Timer Reset]
>     [Timer Reset]00:00:00
status 0

### the mode is read in decimal whatever the input base
$ /I:16 /T:48 /T:16.9 /T:0b2+10000
>     [Timer Reset]00:00:00
>     [Timer Reset]
>     [Timer Reset]
status 0

### the clock's line ends the line of results before it
$ 2 /T:0 3 /T:16 4
>     2\x20\x20\x20\x20
>     3    [Timer Reset]
>     4
status 0
