# Command files: where names lead, loading with /L, saving with /W and the
# listing of /V.

# ---- where a name leads ----

### a name with # is read from the home directory, with * from the system one
$ /L:#a.cal /L:*b.cal
file home/a.cal
| A=1
file sys/b.cal
| B=2
>     A=1
>     B=2
status 0

### a name without prefix is taken from the current directory, not from HOME
$ /L:a.cal /L:#a.cal
file a.cal
| X=1
file home/a.cal
| X=2
>     X=1
>     X=2

### a backslash in a name is the directory separator
$ '/L:sub\x.cal' 'X*2'
file sub/x.cal
| X=7
>     X=7
>     14
status 0

### names in a command file may use backslashes too
$ '/L:lib\main.cal'
file lib/main.cal
| /L:lib\\inner.cal
| Y=X+1
file lib/inner.cal
| X=1
>     X=1
>     Y=2

### a write to * goes to the current directory, never the system directory
$ X=4 '/W:*mine.cal' X= /L:*mine.cal /L:mine.cal X
>     X=4  Written: *mine.cal  Deleted: X
> ?Cannot open .CAL file: *mine.cal: No such file or directory.
>     CalEPrefix=0
>     CalESuffix=0
>     CalOPrefix=0
>     CalOSuffix=0
>     X=4
>     4
status 1

### in writing the * is dropped first, so *# still means the home directory
$ X=4 '/W:*#s.cal' X= /L:#s.cal X
>     X=4  Written: *#s.cal  Deleted: X
>     CalEPrefix=0
>     CalESuffix=0
>     CalOPrefix=0
>     CalOSuffix=0
>     X=4
>     4
status 0

### a folder is no command file
$ /L:sub 1
file sub/x.cal
| X=7
> ?Cannot open .CAL file: sub: Is a directory.
>     1
status 1

# ---- loading ----

### the statements behind /L run after the whole file
$ A=1 /L:f.cal A+B
file f.cal
| B=10 ; a comment
| ! another comment
|
| A=A+1
>     A=1    B=10
>     A=2
>     12
status 0

### a file that cannot be opened is reported, and the next /L still reports
$ /L:nofile/L:nofile2 3
> ?Cannot open .CAL file: nofile: No such file or directory.
> ?Cannot open .CAL file: nofile2: No such file or directory.
>     3
status 1

### /L alone loads qiroini.cal from the home directory
# Read twice, at the start and by /L; a statement that cannot be read
# creates no variable, so the second run fails as the first.
$ /L
file home/qiroini.cal
| I=I+1
> ?Variable "I" not found.
> ?Variable "I" not found.
status 1

### an error in a file fails only its statement; the file goes on
$ /L:e.cal
file e.cal
| A=1/0 B=2
| C=3
> ?Division by Zero
>     B=2
>     C=3
status 1

### /Q in a file ends that file at once, the loader goes on
$ /L:q.cal A
file q.cal
| A=1 /Q A=2
| A=3
>     A=1    1
status 0

### /E shows each line of a file before it runs, comments included
$ /E /L:e.cal
file e.cal
| ; set up
| X=1
> ; set up
> X=1
>     X=1

### a file that loads itself runs 11 levels deep and refuses the 12th
$ N=0 /L:rec.cal N
file rec.cal
| N=N+1
| /L:rec.cal
| M=N
>     N=0    N=1
>     N=2
>     N=3
>     N=4
>     N=5
>     N=6
>     N=7
>     N=8
>     N=9
>     N=10
>     N=11
> ?QIRO file nested too deep; max depth=10
>     M=11
>     M=11
>     M=11
>     M=11
>     M=11
>     M=11
>     M=11
>     M=11
>     M=11
>     M=11
>     M=11
>     11
status 1

### after a deep nesting has unwound, files load again
$ /L:rec.cal /L:once.cal
file rec.cal
| /L:rec.cal
file once.cal
| Z=5
> ?QIRO file nested too deep; max depth=10
>     Z=5

### a file name of more than 40 characters is refused, not cut
$ /L:abcdefghijabcdefghijabcdefghijabcdefghij.cal 1
> ?Cannot open .CAL file: abcdefghijabcdefghijabcdefghijabcdefghij.cal (name longer than 40 characters).
>     1
status 1

### a line longer than 158 characters is refused, and the file goes on
$ /L:long.cal B
file long.cal
| A=1                                                                                                                                                                B=2
| B=2
> ?Line longer than 158 characters, ignored.
>     B=2
>     2
status 1

# ---- start-up files ----

### qirosys.cal runs first, then qiroini.cal, then the arguments
$ A+B
file sys/qirosys.cal
| A=1
file home/qiroini.cal
| B=A+1
>     A=1
>     B=2
>     3
status 0

### a start-up file that sets /C makes the run interactive
$ X=1
file home/qiroini.cal
| /C
< X+1
< /Q
>     X=1
> Qiro>
>     2
> Qiro>
status 0

### without arguments no start-up file runs
$
file home/qiroini.cal
| "ran"
> QIRO\tCalculator for the command line\tVersion 4.0 beta   27-Mar-1991
> Written by the Qiro developers for people who work in a terminal.
> Free software: use it, copy it, change it and pass it on.
> It comes with no warranty of any kind; check results that matter.
> Numbers are IEEE doubles: about 15 significant decimal digits.
> The help text is read from the help files named in calibdir.cal.
>
> ?Cannot open QIRO's Master Help Directory file *calibdir.cal: No such file or directory.
>  Trying default help.
> %Help not available on "DEFAULT"

# ---- saving and listing ----

### /V right after start-up
$ /V
> ;Pi=3.14159265359
> AnyLog(@1,@2)='log(@1)/log(@2)'\t;0
> CalExit='/S:Q'\t;0
> CalPrompt="Qiro>"
> CalVer="QIRO V4.0 beta  Buffer=4kb  "
> CalEPrefix=0
> CalESuffix=0
> CalOPrefix=0
> CalOSuffix=0
status 0

### /W writes what /V lists; a device is written where it is
$ X=2 '/W:\dev\stdout' 3
# The owed newline is paid first, as the device may be the terminal.
>     X=2
> ;Pi=3.14159265359
> AnyLog(@1,@2)='log(@1)/log(@2)'\t;0
> CalExit='/S:Q'\t;0
> CalPrompt="Qiro>"
> CalVer="QIRO V4.0 beta  Buffer=4kb  "
> CalEPrefix=0
> CalESuffix=0
> CalOPrefix=0
> CalOSuffix=0
> X=2
>   Written: \\dev\\stdout      3
status 0

### values are written in the output base of /O, evaluated since or not
$ X=255 /O:16 /V
>     X=255
> ;Pi=#3.243F6A9
> AnyLog(@1,@2)='log(@1)/log(@2)'\t;#0
> CalExit='/S:Q'\t;#0
> CalPrompt="Qiro>"
> CalVer="QIRO V4.0 beta  Buffer=4kb  "
> CalEPrefix=#0
> CalESuffix=#0
> CalOPrefix=#0
> CalOSuffix=#0
> X=#FF

### control characters and codes from 127 up are written as decimal escapes
# A digit right behind such an escape is written as one too, or the reader
# would take it into the number.
$ /L:s.cal /V
file s.cal
| S="a\tb\x7f\xc89x"
> ;Pi=3.14159265359
> AnyLog(@1,@2)='log(@1)/log(@2)'\t;0
> CalExit='/S:Q'\t;0
> CalPrompt="Qiro>"
> CalVer="QIRO V4.0 beta  Buffer=4kb  "
> CalEPrefix=0
> CalESuffix=0
> CalOPrefix=0
> CalOSuffix=0
> S="a\\tb\\127\\200\\57x"

### /W and /L without names use different files
$ X=1 /W X=2 /L X
file home/qiroini.cal
| Y=3
>     Y=3
>     X=1  Written: #qirosav.cal      X=2    Y=3
>     2
status 0

### a saved list loads back; the Pi line is a comment
# Loading defines the built-ins again, so their strings and macros move to
# the end of the list.
$ X=1.5 'M(@1)='"'"'@1*2'"'" /W X= M= /L:#qirosav.cal /V
>     X=1.5  Written: #qirosav.cal  Deleted: X
> Deleted: M
>     CalEPrefix=0
>     CalESuffix=0
>     CalOPrefix=0
>     CalOSuffix=0
>     X=1.5
> ;Pi=3.14159265359
> CalEPrefix=0
> CalESuffix=0
> CalOPrefix=0
> CalOSuffix=0
> AnyLog(@1,@2)='log(@1)/log(@2)'\t;0
> CalExit='/S:Q'\t;0
> CalPrompt="Qiro>"
> CalVer="QIRO V4.0 beta  Buffer=4kb  "
> X=1.5
> M(@1)='@1*2'\t;0
status 0

### a string with escapes comes back as it was saved
$ 'S="a\tb\"c\{d\\e\200f"' /W S= /L:#qirosav.cal '"[{$S}]\n"'
>   Written: #qirosav.cal  Deleted: S
>     CalEPrefix=0
>     CalESuffix=0
>     CalOPrefix=0
>     CalOSuffix=0
> [a\tb"c{d\\e\xc8f]
status 0

### a full device reports the failed write
$ '/W:\dev\full' 1
> ?Cannot write .CAL file: \\dev\\full: No space left on device.
>     1
status 1

### a folder that does not exist reports the failed open
$ '/W:nodir\x.cal' /L:nodir 2
> ?Cannot open .CAL file: nodir\\x.cal: No such file or directory.
> ?Cannot open .CAL file: nodir: No such file or directory.
>     2
status 1

### a / right behind the letter gives an empty name, which cannot be opened
$ 1 /W/L//E
>     1
> ?Cannot open .CAL file: : No such file or directory.
> ?Cannot open .CAL file: : No such file or directory.
status 1

### a folder cannot be written over
$ /W:sub 1
file sub/x.cal
| X=7
> ?Cannot open .CAL file: sub: Is a directory.
>     1
status 1
