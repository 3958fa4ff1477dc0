# Cutting expressions into tokens: parentheses, names, numbers, operators,
# and the scanner's messages. After the first error of a statement the rest
# of its text is ignored, so each statement shows at most one message.

### a parenthesis after an operand or a ")" where an operand is due
$ '5(2)' '()' '2*)'
> ?Found "(" when expecting an operator.
> ?Found ")" when expecting a value.
> ?Found ")" when expecting a value.
status 1

### unmatched parentheses are found at the ")" or at the end of the text
$ '1+2)' '(1+2' '((' '1+2)+(5' '(1+2))*(3' 7
> ?Unmatched ")".
> ?Unmatched "(".
> ?Unmatched "(".
> ?Unmatched ")".
> ?Unmatched ")".
>     7
status 1

### parentheses only raise the level of what they hold
$ '((((((((((1))))))))))' '((2))*((3))' '(1+2)*(3+4)' '2*(3+4)^2'
>     1    6    21    98
status 0

### names have at most ten characters and are looked up in upper case
$ abcdefghij=5 ABCDEFGHIJ+1 abcdefghijk 'abcdefghijkl+1'
>     abcdefghij=5    6
> ?Variable name "abcdefghijk" too long.
> ?Variable name "abcdefghijk" too long.
status 1

### variables are found whatever the case of the name
$ X=3 '2*x+X' Q1=X+1 q1*2
>     X=3    9    Q1=4    8
status 0

### unknown variables and macros
$ x '1+$X' 'PI2+1'
> ?Variable "X" not found.
> ?Macro "X" not found.
> ?Variable "PI2" not found.
status 1

### "$" asks for a macro: a numeric or string variable is no macro
$ A=2 '1+$A' 'S="hi"' '1+S'
>     A=2
> ?Macro "A" definition syntax error.
> ?Macro "S" definition syntax error.
status 1

### a function name without "(" right after it is a variable name
$ sin 'SIN+1' 'sqrt*2'
> ?Variable "SIN" not found.
> ?Variable "SIN" not found.
> ?Variable "SQRT" not found.
status 1

### numbers are tested before names: in base 16 ABS(1) starts with AB
$ /I:16 'ABS(1)' 'FF+1'
> ?Variable "S" not found.
>     256
status 1

### every name is a number in input base 60
$ /I:60 Pi
> ?Illegal sexagesimal syntax.
status 1

### logical operators of one and two characters
$ '6||3' '6|3' '6&3' '12~&10' '12~|10' '1<<4' '256>>4'
>     5    7    2    2147483639    2147483633    16    16
status 0

### a second "&" is a token of its own
$ '12&&10'
> ?Found "&" when expecting a value.
status 1

### characters that start no token are unknown operators
$ '1>2' '1<2' '1@2' '2;3' '1?'
> ?Unknown operator ">".
> ?Unknown operator "<".
> ?Unknown operator "@".
> ?Unknown operator ";".
> ?Unknown operator "?".
status 1

### a variable's value is still scanned as a value after an operand
$ X=4 '2X'
>     X=4
> ?Found value 4 when expecting an operator.
status 1

### "~" after an operand keeps the level of the token before it
# Alone, 5~3 ends after 5 without a message.
$ '5~3'
>     5
status 0

### a comma outside a function's arguments is reported, and the statement fails
$ '1,2' '3+4,5*' 'X=1,000.5*2' '3*1,5' '(1,2)' '-(1,2)' X
> ?Found "," outside the arguments of a function.
> ?Found "," outside the arguments of a function.
> ?Found "," outside the arguments of a function.
> ?Found "," outside the arguments of a function.
> ?Found "," outside the arguments of a function.
> ?Found "," outside the arguments of a function.
> ?Variable "X" not found.
status 1

### a letter read as a digit of base 60 ends a statement that has already failed
# The macro's last statement fails and leaves the input base at 60; the
# letter after the call is no number the sexagesimal fields can read, and
# the scan must not stand still on it.
$ "M='/I:60 1:2'" M+P /I:10 2+2
> ?Illegal sexagesimal syntax.
>     4
status 1
