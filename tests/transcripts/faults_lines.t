# Lines at and past every length limit: typed lines (156 characters),
# command-file lines (158), arguments (159; a longer text is refused, not
# cut), names (10), and the texts of strings and macros.

### a typed line of 156 characters runs whole; one of 157 is refused
# The "9" is the 156th character of the first line and the 157th of the
# second; the third is the first with a carriage return before its newline.
# Nothing of the refused line runs and the run fails; the next line runs.
$ /C
< X=1                                                                                                                                                        9
< Y=2                                                                                                                                                         9
< X=1                                                                                                                                                        9\r
< /Q
> Qiro>
>     X=1    9
> Qiro>
> ?Line longer than 156 characters, ignored.
> Qiro>
>     X=1    9
> Qiro>
status 1

### a file line of 158 characters runs whole; one of 159 is refused
# The file goes on with its next line; a full line may end in CR LF.
$ /L:f.cal Y
file f.cal
| X=1                                                                                                                                                          9
| Y=2                                                                                                                                                           9
| X=1                                                                                                                                                          9\r
| Z=3
>     X=1    9
> ?Line longer than 158 characters, ignored.
>     X=1    9
>     Z=3
> ?Variable "Y" not found.
status 1

### a statement that crosses the limit does not run in part
# A=...07 would fill the first 158 characters; the line is 160 long.
$ /L:f.cal A
file f.cal
| A=00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000789
> ?Line longer than 158 characters, ignored.
> ?Variable "A" not found.
status 1

### a line that is cut inside a comment runs
# Nothing but comment lies past the limit; a ";" inside quotes starts no
# comment, so the last line is refused.
$ /L:f.cal P
file f.cal
| ;xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
| X=1 ;yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
| P="a ;zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz
>     X=1
> ?Line longer than 158 characters, ignored.
> ?Variable "P" not found.
status 1

### with /E a refused line is shown whole before the report
$ /E /L:f.cal
file f.cal
| A=00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000789
| 1
> A=00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000789
> ?Line longer than 158 characters, ignored.
> 1
>     1
status 1

### a typed line that is cut inside a comment runs
$ /C
< X=1 ;yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy
< /Q
> Qiro>
>     X=1
> Qiro>
status 0

### an argument of 159 characters runs; a longer one is refused
# 100 times "1+" and a 1 is 201 characters; the arguments around it run in
# their turn, and the run fails.
$ A=0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000007 1+1 1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1 2+2
>     A=7    2
> ?Argument longer than 159 characters, ignored.
>     4
status 1

### macro names count ten characters before their parameter list
$ 'ABCDEFGHIJ(@1)='"'"'@1*2'"'" 'ABCDEFGHIJ(4)' 'ABCDEFGHIJK(@1)='"'"'@1'"'" '$ABCDEFGHIJK(1)'
>     8
> ?Variable name "ABCDEFGHIJK(@1)='@1'" too long.
> ?Variable name "ABCDEFGHIJK" too long.
status 1
