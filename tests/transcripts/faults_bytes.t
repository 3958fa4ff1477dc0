# NUL bytes, bytes above 127 and control characters in typed lines,
# arguments, names, strings, switches and command files.

### a carriage return at the end of a typed line is dropped; a NUL byte ends the input
# The line with the NUL byte does not run, nor any after it.
$ /C
< 3*3\r
< 2+2\0+5 7
< /Q
> Qiro>
>     9
> Qiro>
> ?standard input line 2: not a text file.
status 1

### a NUL byte makes a command file no text: the file stops there
$ /L:f.cal 5
file f.cal
| A=1
| B=2\0C=3
| D=4\c
>     A=1
> ?f.cal line 2: not a text file.
>     5
status 1

### bytes above 127 and control characters start no token
# The argument's "é" is the two bytes C3 A9 in UTF-8.
$ 1+é /L:f.cal
file f.cal
| 1+\xff
| 7\x01
| 2\x7f
> ?Unknown operator "\xc3\xa9".
> ?Unknown operator "\\255".
> ?Unknown operator "\\1".
> ?Unknown operator "\\127".
status 1

### a name ends at the first byte above 127, and one in front is passed over
# The field scanner starts the value at the first character that can start
# one: behind a leading byte above 127, A=1 is an expression, not an
# assignment.
$ /L:f.cal
file f.cal
| A=5
| A\xe9=1
| \xe9A=1
| \xe97*6
>     A=5
> ?Unknown operator "\\233".
> ?Unknown operator "=".
>     42
status 1

### strings keep every byte up to a NUL
$ /L:f.cal
file f.cal
| S="ab\\0cd"
| "a\xe9\x01b\xff"
| "[{$S}]\\n"
> a\xe9\x01b\xff[ab]
status 0

### the dump shows bytes below 32 and from 128 up as a caret and a letter
$ /L:f.cal /X
file f.cal
| S="\x80\xff\x1f~\x7f"
> Pi^@AnyLog(@1,@2)^@'log(@1)/log(@2)'^@CalExit^@'/S:Q'^@CalPrompt^@Qiro>^@CalVer^@QIRO V4.0 beta  Buffer=4kb  ^@CalEPrefix^@CalESuffix^@CalOPrefix^@CalOSuffix^@S^@^\xc0^?^_~\x7f^@^@
status 0

### switch letters above 127 are warned about, one byte at a time
$ '/é' '/Né'
> ?Invalid switch syntax "\xc3", ignored.
> ?Illegal switch "/N\xc3", ignored.
> ?Invalid switch syntax "\xa9", ignored.
status 1

### tabs, form feeds and vertical tabs separate commands, except in quotes
$ /C
< 1+1\f2+2\x0b3\t4
< "a\fb\tc\\n"
< /Q
> Qiro>
>     2    4    3    4
> Qiro>
> a\fb\tc
> Qiro>
status 0
