# Switch commands: letters in either case, several in one statement, the
# negating N forms, and the warnings for letters that are not switches.

### switch letters may be written in either case
$ /o16 255 /b 255 /nb 255 /O:8 /n:B 8
>     #FF    0b16+FF    #FF    `10
status 0

### several switches stand in one statement, with or without "/"
$ /BO16 255 /NB/O8 8 /CE/O10 1
>     0b16+FF    `10    1
> Qiro>
status 0

### "/" alone and repeated slashes do nothing
$ / // 1
>     1
status 0

### an unknown letter is warned about, counted for the exit status and skipped up to the next "/"
$ /bz1/O16 255 /Q
> ?Invalid switch syntax "Z", ignored.
>     0b16+FF
status 1

### /N with a letter that has no negation is warned about; the next goes on
$ /B /NZB 10 /nzB 10 /N
> ?Illegal switch "/NZ", ignored.
>     0b10+10?Illegal switch "/NZ", ignored.
>     0b10+10?Illegal switch "/N\0", ignored.
>
status 1

### /NC ends continuous mode before any prompt
$ /C /NC 1
>     1
status 0

### /ND stops tracing; /R and /NR are switches
$ /D:4 /ND A=1 /R/NR 2
>     A=1    2
status 0

### /Q at the console stops the run after its statement
$ /C/Q 1
>     1
status 0

### /Q in a command file leaves continuous mode on
$ /C /L:t.cal 1
file t.cal
| /Q
>     1
> Qiro>
status 0

### /V pays the owed newline before its listing; /X does not
$ 1 /V 2 /X
>     1
> ;Pi=3.14159265359
> AnyLog(@1,@2)='log(@1)/log(@2)'\t;0
> CalExit='/S:Q'\t;0
> CalPrompt="Qiro>"
> CalVer="QIRO V4.0 beta  Buffer=4kb  "
> CalEPrefix=0
> CalESuffix=0
> CalOPrefix=0
> CalOSuffix=0
>     2Pi^@AnyLog(@1,@2)^@'log(@1)/log(@2)'^@CalExit^@'/S:Q'^@CalPrompt^@Qiro>^@CalVer^@QIRO V4.0 beta  Buffer=4kb  ^@CalEPrefix^@CalESuffix^@CalOPrefix^@CalOSuffix^@^@
>
status 0

### the dispatcher traces each letter it takes at level 7
$ /D:7 /B/nb /ND 1
>  calswitch(/B/nb) calswitch(B/nb) calswitch(/nb) calswitch(nb) calswitch(/ND) calswitch(ND)    1
status 0

### /V writes to no file: a name given to it is refused whole, and no part of a path runs as a switch
$ X=1 /V:lib/c.cal X+1
>     X=1
> ;Pi=3.14159265359
> AnyLog(@1,@2)='log(@1)/log(@2)'\t;0
> CalExit='/S:Q'\t;0
> CalPrompt="Qiro>"
> CalVer="QIRO V4.0 beta  Buffer=4kb  "
> CalEPrefix=0
> CalESuffix=0
> CalOPrefix=0
> CalOSuffix=0
> X=1
> ?Invalid switch syntax ":", ignored.
>     2
status 1
