# The program driver, the command reader and the statement interpreter as a
# user meets them: statements given as arguments and typed on standard input.

# -- Arguments

### each argument is one statement, whatever white space it holds
# The blank (or the tab, which the field scanner turns into a blank) is not
# a separator inside an argument: the evaluator reports it.
$ '1+2 3' '1+2	3'
> ?Unknown operator " ".
> ?Unknown operator " ".
status 1

### a string argument prints its text, the rest of the argument with it
$ '"ab" 1+1'
> ab\c
status 0

### more than 31 arguments: the surplus is reported and dropped
$ 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33
> ?Too many commands (Max=32) in line or macro:
>  "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31  "
>  Discarding remainder of text, continuing...
>     1    2    3    4    5    6    7    8    9    10    11    12    13    14    15    16    17    18    19    20    21    22    23    24    25    26    27    28    29    30    31
status 1

# -- Statement forms

### assignments print their name as written; a new value keeps the variable
$ A=3 a=4 A Long2Name3=A*2
>     A=3    a=4    4    Long2Name3=8
status 0

### a deletion ends its line; deleting what is not there is an error
$ X=1 X= X= x
>     X=1Deleted: X
> ?Variable X was not defined.
> ?Variable "X" not found.
status 1

### Pi can be neither changed nor deleted, in any letter case
$ Pi=4 pi= PI=1 Pi
> ?Cannot alter or delete permanent variable "Pi".
> ?Cannot alter or delete permanent variable "Pi".
> ?Cannot alter or delete permanent variable "Pi".
>     3.14159265359
status 1

### a name of ten characters is accepted, eleven are refused
$ ABCDEFGHIJ=1 ABCDEFGHIJK=2+3 abcdefghij
>     ABCDEFGHIJ=1
> ?Variable name "ABCDEFGHIJK=2+3" too long.
>     1
status 1

### a failed assignment prints no result but still stores what it got
$ X=5 X=7/0 X
>     X=5
> ?Division by Zero
>     0
status 1

### a value that cannot be written fails its statement, which still stores it
$ /O:60 3e9 X=-3e9 1.5 /O:10 X
> ?Cannot convert 3e+09 to sexagesimal notation.
> ?Cannot convert 3e+09 to sexagesimal notation.
>     :+1:30:0    -3e+9
status 1

### strings print bare, beside results; assignments of texts print nothing
$ 1 '"x"' 2 'S="abc"' "'a b'" "M(@1)='@1'" 3
>     1x    2    3
status 0

### a bare string follows an owed newline that was already paid
$ '"ab"' 1/0 '"cd"'
> ab?Division by Zero
> cd\c
status 1

### strings show while results are suppressed
$ /S:Q 1 '"shown\n"' 2 '"again"'
> shown
> again\c
status 0

### an unclosed string runs to the end of its statement
$ '"a b' 7
> a b    7
status 0

### a ";" glued to a statement belongs to it; a "!" inside one is an operator
$ 3! '4;5'
>     6
> ?Unknown operator ";".
status 1

# -- Typed sessions

### a session ends after the line holding /Q; that line runs to its end
$ /C
< 1+1
< 2 /Q 3
< 4
> Qiro>
>     2
> Qiro>
>     2    3
status 0

### /NC ends the session as /Q does
$ /C 1
< /NC 2
< 3
>     1
> Qiro>
>     2
status 0

### the end of standard input ends the session
$ /C 5
< 6
>     5
> Qiro>
>     6
> Qiro>
status 0

### empty, blank and comment lines prompt again
$ /C
<
< \x20\x20
<   ! a comment
< ; another
< 1 ; rest 2
< 2 !x 3
> Qiro>
> Qiro>
> Qiro>
> Qiro>
> Qiro>
>     1
> Qiro>
>     2
> Qiro>
status 0

### the prompt is the text of CalPrompt, or Qiro> when it is gone
$ /C 'CalPrompt="calc: "'
< 1
< CalPrompt=
< CalPrompt=2
< /Q
> calc:\x20
>     1
> calc:\x20
> Deleted: CalPrompt
> Qiro>
>     CalPrompt=2
> NULL
status 0

### while results are suppressed the owed newline is not paid before the prompt
# Each line starts its statements with nothing owed, so it is lost.
$ /C
< 1 /S:Q 2
< /S:E 3
< /Q
> Qiro>
>     1Qiro>
>     3
> Qiro>
status 0

### an error in a typed line fails the run
$ /C
< 1/0
> Qiro>
> ?Division by Zero
> Qiro>
status 1

### a typed line holds at most 31 commands
$ /C
< 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31
< 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31\x20\x20
< 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33
> Qiro>
>     1    2    3    4    5    6    7    8    9    10    11    12    13    14    15    16    17    18    19    20    21    22    23    24    25    26    27    28    29    30    31
> Qiro>
> ?Too many commands (Max=32) in line or macro:
>  "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31  "
>  Discarding remainder of text, continuing...
>     1    2    3    4    5    6    7    8    9    10    11    12    13    14    15    16    17    18    19    20    21    22    23    24    25    26    27    28    29    30    31
> Qiro>
> ?Too many commands (Max=32) in line or macro:
>  "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31  "
>  Discarding remainder of text, continuing...
>     1    2    3    4    5    6    7    8    9    10    11    12    13    14    15    16    17    18    19    20    21    22    23    24    25    26    27    28    29    30    31
> Qiro>
status 1

### a line of too many commands after a failed statement is cut silently
$ /C
< 1/0
< 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31 32 33
> Qiro>
> ?Division by Zero
> Qiro>
>     1    2    3    4    5    6    7    8    9    10    11    12    13    14    15    16    17    18    19    20    21    22    23    24    25    26    27    28    29    30    31
> Qiro>
status 1

### a typed line longer than 156 characters is refused, not cut
# Both lines add 77 ones to 10 or 100; the first is 156 characters long and
# runs, the second is one longer and does not.
$ /C
< 1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+10
< 1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+100
< /Q
> Qiro>
>     87
> Qiro>
> ?Line longer than 156 characters, ignored.
> Qiro>
status 1

# -- Command files

### the start-up loads count towards the 31 commands
$ 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31
file home/qiroini.cal
| ; nothing
> ?Too many commands (Max=32) in line or macro:
>  "/L:#qiroini.cal 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30  "
>  Discarding remainder of text, continuing...
>     1    2    3    4    5    6    7    8    9    10    11    12    13    14    15    16    17    18    19    20    21    22    23    24    25    26    27    28    29    30
status 1

### a command file line of 31 commands is not too long
$ /L:t.cal
file t.cal
| 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31
>     1    2    3    4    5    6    7    8    9    10    11    12    13    14    15    16    17    18    19    20    21    22    23    24    25    26    27    28    29    30    31
status 0

### the end of a command file is traced at level 1
$ /D:1 /L:t.cal /ND
file t.cal
| 5
>  eval(5)
>     5
> [End of file]
status 0

# -- Traces

### the statement interpreter shows each list it runs at level 3
$ /C /D:3
< M='x' ! c
< /ND/Q
> Qiro>
>  parse(M='x' )Qiro>
>  parse(/ND/Q )\c
status 0

### the command reader shows stored commands and comments at level 7
$ /C /D:7
< M='x' ! c
< /ND/Q
> Qiro>
>  findccp(M='x' ! c) switch(M) span(M) switch(=) switch(') skip(x) skip(')Loaded cl[1]=M='x'
>  findccp(! c) switch(!)Discard-Comment(! c)
>  parse(M='x' ) findccp(M='x') switch(M) span(M) switch(=) switch(') skip(x) skip(') getdata(M=Not Found) addata(M,'x',0) getdata(M=Not Found)Qiro>
>  findccp(/ND/Q) switch(/) (/) switch(N) span(ND) switch(/) (/) switch(Q) span(Q)Loaded cl[1]=/ND/Q
>  parse(/ND/Q ) calswitch(/ND/Q) calswitch(ND/Q)\c
status 0

### the field scanner traces each character at level 6
# A list is traced as arguments; after "$" the next character is taken in
# its place; a "!" after the start and an unknown character mark nothing.
# The list is no parameter list (a ")" behind its first one), so nothing is
# stored.
$ /D:6 "F(\"a\",(1))='m'" '$X_!+2' /ND
>  findccp(F("a",(1))='m') switch(F) span(F) switch(() argparse(") skip(a) skip(") argparse(,) argparse(() argparse(1) argparse()) argparse()) switch(=) switch(') skip(m) skip(')?Variables must be A..Z [A..Z 0..9].
>  findccp($X_!+2) switch($) span(X) switch(_) unknown(_) switch(!) switch(+) (+) switch(2) (2) eval(X_!+2)
>  getdata(X=Not Found)?Variable "X" not found.
status 1
