# Error reports: one message per statement, framed by CalEPrefix and
# CalESuffix, and the owed newline around them; the direct warnings.

### one statement reports only its first error
$ '(1/0)+NOSUCH' /F:72/F:73 /F:74 3
> ?Division by Zero
> ?Max fractional digits must be [0..71], ignored.
> ?Max fractional digits must be [0..71], ignored.
>     3
status 1

### a string prefix stands in for the owed newline, which is paid at the end
$ 'CalEPrefix=">> "' 1 1/0
>     1>> ?Division by Zero
>
status 1

### the suffix follows the message and leaves the line open
$ 'CalESuffix="<<"' 1/0 2
> ?Division by Zero
> <<    2
status 1

### at debug level 2 and above messages are not framed
$ 'CalEPrefix="["' 'CalESuffix="]"' Pi=1 /D:2 Pi=2 /ND Pi=3
> [?Cannot alter or delete permanent variable "Pi".
> ]?Cannot alter or delete permanent variable "Pi".
> [?Cannot alter or delete permanent variable "Pi".
> ]\c
status 1

### a numeric value given to the prefix keeps its text
$ 'CalEPrefix="["' CalEPrefix=1 1/0
>     CalEPrefix=1[?Division by Zero
>
status 1

### a deleted or numeric prefix frames nothing
$ 'CalEPrefix="["' CalEPrefix= CalESuffix=2 1/0
> Deleted: CalEPrefix
>     CalESuffix=2
> ?Division by Zero
status 1

### the switch warnings are unframed, follow a result directly, fail no statement and count for the exit status
$ 'CalEPrefix="["' 1 /Z 2 /NQ 3
>     1?Invalid switch syntax "Z", ignored.
>     2?Illegal switch "/NQ", ignored.
>     3
status 1

### the too-many-commands warning pays the owed newline and is not framed
# Quiet mode keeps the reader from paying it before the prompt.
$ /C 'CalEPrefix="["'
< 1 /S:Q
< 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32
> Qiro>
>     1Qiro>
>
> ?Too many commands (Max=32) in line or macro:
>  "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31  "
>  Discarding remainder of text, continuing...
> Qiro>
status 1
