# Lines at and past every length limit: typed lines (156 characters),
# command-file lines (158, longer ones in pieces), arguments (held to a
# line), names (10), and the texts of strings and macros.

### a typed line of 156 characters runs whole; of 157 it loses the last
# The "9" is the 156th character of the first line and the 157th of the
# second.
$ /C
< X=1                                                                                                                                                        9
< Y=2                                                                                                                                                         9
< /Q
> Qiro>
>     X=1    9
> Qiro>
>     Y=2
> Qiro>
status 0

### a file line of 158 characters is one line; of 159 it is two
$ /L:f.cal
file f.cal
| X=1                                                                                                                                                          9
| Y=2                                                                                                                                                           9
>     X=1    9
>     Y=2
>     9
status 0

### the piece boundary cuts a statement in two
# A=...07 fills the first 158 characters; 89 is a line of its own.
$ /L:f.cal
file f.cal
| A=00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000789
>     A=7
>     89
status 0

### a comment longer than a line goes on as statements
# Only the first piece begins with ";", so the rest is read as commands.
$ /L:f.cal
file f.cal
| ;xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx
> ?Variable "XXX" not found.
status 1

### an argument is held to 159 characters, like a line
# 100 times "1+" and a 1: the first 159 characters add up 80 ones.
$ 1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1 2+2
>     80    4
status 0

### macro names count ten characters before their parameter list
$ 'ABCDEFGHIJ(@1)='"'"'@1*2'"'" 'ABCDEFGHIJ(4)' 'ABCDEFGHIJK(@1)='"'"'@1'"'" '$ABCDEFGHIJK(1)'
>     8
> ?Variable name "ABCDEFGHIJK(@1)='@1'" too long.
> ?Variable name "ABCDEFGHIJK" too long.
status 1
