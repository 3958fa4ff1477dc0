# Files that hold no text, files that fail while read, and characters that
# the scanner does not know, shown as they were typed.

### a NUL byte in a command file stops it at that line, nested files too
# The outer file goes on after the nested one stopped; the count of lines
# is each file's own.
$ /L:outer.cal 9
file outer.cal
| A=1
| /L:inner.cal
| B=2
file inner.cal
| ; a comment
| C=3
| D=4\0E=5
| F=6
>     A=1
>     C=3
> ?inner.cal line 3: not a text file.
>     B=2
>     9
status 1

### a NUL byte is found in the part of a long line that is dropped too
$ /L:long.cal 1
file long.cal
| X=1 ;xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\0
| Y=2
> ?long.cal line 1: not a text file.
>     1
status 1

### a NUL byte on the first line, and in the dropped part of a line too long to run
$ /C X=1
< Y=2 ;xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\0
< Z=3
>     X=1
> Qiro>
> ?standard input line 1: not a text file.
status 1

### /dev/zero as a command file or a help file ends at once
$ '/L:\dev\zero' '/H:x@\dev\zero' 1
> ?\\dev\\zero line 1: not a text file.
> ?\\dev\\zero line 1: not a text file.
> %Help not available on "x"
>     1
status 1

### a NUL byte in a help file stops that file; the next one is searched
$ /H:a
file sys/calibdir.cal
| *one.hlp
| *two.hlp
file sys/one.hlp
| ;HelpStart:A
| First line.
| Second\0 line.
| Third line.
| ;HelpEnd
file sys/two.hlp
| ;HelpStart:A
| From two.
| ;HelpEnd
> First line.
> ?*one.hlp line 3: not a text file.
> From two.
status 1

### a NUL byte in the help directory stops it
$ /H:a
file sys/calibdir.cal
| *one.hlp
| \0*two.hlp
file sys/one.hlp
| ;HelpStart:A
| From one.
| ;HelpEnd
> From one.
> ?*calibdir.cal line 2: not a text file.
status 1

### a help file named again and again is reported once; one that fails to read is reported
$ /H:a
file sys/calibdir.cal
| *gone.hlp
| *gone.hlp
| /proc/self/mem
| *gone.hlp
| *one.hlp
file sys/one.hlp
| ;HelpStart:A
| Text of A.
| ;HelpEnd
> ?Cannot open help file *gone.hlp: No such file or directory.
> ?Cannot read help file /proc/self/mem: Input/output error.
> Text of A.
status 1

### an unknown character is shown whole when it is UTF-8, else as its byte
# Each line holds 1, an operator the scanner does not know and 2: é, a
# character of three bytes and one of four; a lone lead byte, a lone
# continuation byte, an overlong form, a surrogate and a C1 control are no
# characters; then ESC and DEL.
$ /L:f.cal
file f.cal
| 1\xc3\xa92
| 1\xe2\x82\xac2
| 1\xf0\x9f\x98\x802
| 1\xc3x2
| 1\xa92
| 1\xc0\xaf2
| 1\xed\xa0\x802
| 1\xc2\x852
| 1\e2
| 1\x7f2
> ?Unknown operator "\xc3\xa9".
> ?Unknown operator "\xe2\x82\xac".
> ?Unknown operator "\xf0\x9f\x98\x80".
> ?Unknown operator "\\195".
> ?Unknown operator "\\169".
> ?Unknown operator "\\192".
> ?Unknown operator "\\237".
> ?Unknown operator "\\194".
> ?Unknown operator "\\27".
> ?Unknown operator "\\127".
status 1
