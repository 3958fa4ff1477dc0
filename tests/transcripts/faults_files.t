# Command files that are not what they should be: CRLF line ends, binary
# bytes, files that cannot be read, folders that cannot be written, and a
# save that fails half-way.

### a file with CRLF line ends runs as one with LF
# The carriage return is white space: it ends the last command of a line,
# names of nested files included. /E shows the line as it was read.
$ /L:crlf.cal
file crlf.cal
| A=1\r
| B=A+1 ; a comment\r
| S="y"\r
| "[{$S}]\\n"\r
| /L:in.cal\r
| /E\r
| /O:16 B\r
file in.cal
| Z=5\r
>     A=1
>     B=2
> [y]
>     Z=5
> /O:16 B\r
>     #2
status 0

### a binary file is no command file, and the run goes on
# Its first NUL byte tells: nothing of the file runs.
$ /L:prog.bin 1
file prog.bin
| \x7fELF\x02\x01\x01\0\0\0\0\0\0\0\0\0
| \x03\0>\0\x01\0\0\0\xe0\x10@\0\0\0\0\0
| \xff\xfe\xfd\xfc
| 7*6
> ?prog.bin line 1: not a text file.
>     1
status 1

### a file that cannot be opened or read is reported with the reason
# drop_caches has no read permission, for root too; /proc/self/mem opens,
# but reading it fails at once.
$ '/L:\proc\sys\vm\drop_caches' '/L:\proc\self\mem' 1
> ?Cannot open .CAL file: \\proc\\sys\\vm\\drop_caches: Permission denied.
> ?Cannot read .CAL file: \\proc\\self\\mem: Input/output error.
>     1
status 1

### a folder that cannot be written is reported
# No one, root included, can create a file in /proc/self.
$ X=1 '/W:\proc\self\x.cal' 2
>     X=1
> ?Cannot open .CAL file: \\proc\\self\\x.cal: No such file or directory.
>     2
status 1

### a save that cannot be written whole leaves the previous save as it was
# The list is about 300 bytes; no file may grow beyond 200.
$ 'S="xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"' /W /L:#qirosav.cal OLD
fsize 200
file home/qirosav.cal
| OLD=1
> ?Cannot write .CAL file: #qirosav.cal: File too large.
>     OLD=1
>     1
status 1

### a start-up file that is a folder is skipped
$ 1
file home/qiroini.cal/x.cal
| X=1
>     1
status 0
