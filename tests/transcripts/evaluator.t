# Precedence climbing: levels, associativity, prefix and postfix operators,
# groups, two-argument calls, and the evaluator's messages.

### levels from loosest to tightest
$ 1+2*3 '1+2&3' '1&3|4' '1+2<<3' '2*3^2' '1<<2+1' '7-2-1' '64/4/2'
>     7    3    5    24    18    8    4    8
status 0

### "^" associates to the left
$ 2^3^2 2^-1
>     64    0.5
status 0

### prefix operators bind tighter than every infix operator
$ -2^2 '(-2)^2' 2*-3 2--3 2-+-3 --3 +-+4 '~0' '~~5'
>     4    4    -6    5    5    3    -4    2147483647    5
status 0

### a prefix operator takes one operand or one parenthesised group
$ '-(2+3)*4' '-(1)*(2)' '-((1)+2)' '+((1)+2)*2' '~((1)+2)' '-(1)^2' '2^-(1)*4' '-(((4)))-1'
>     -20    -2    -3    6    2147483644    1    2    -5
status 0

### a function's arguments are evaluated at the depth of its "("
$ 'SIN((30)+60)' 'GCD((1+2)*4,6)' 'GCD(6,(1+2)*4)' 'SQRT((4))*(9)'
>     1    6    6    18
status 0

### a function call is one operand; a comma ends its first argument
$ 'GCD(12,18)+1' '(GCD(12,18)+1)*2' 'GCD(LCM(4,6),9)' 'SIN(30)^2'
>     7    14    3    0.25
status 0

### a function name after an operand is applied to its argument
$ '2SIN(30)'
>     0.5
status 0

### the postfix factorial repeats, and a lone "!" is 1
$ '5!' '3!!' '!' '2+3!' '2*3!' '(2+1)!' '!+1'
>     120    720    1    8    12    6    2
status 0

### the factorial applies to the negated operand
$ '-3!'
> ?Factorial of -3 is not defined.
status 1

### two operands in a row
$ '!5' '2#3'
> ?Found value 5 when expecting an operator.
> ?Found value 3 when expecting an operator.
status 1

### a blank inside one statement is no token
$ '2 3'
> ?Unknown operator " ".
status 1

### an operator where an operand is due shows the token
$ '*2' '1+' '1+,2' '1+&2' '1+>>2' '1*/2'
> ?Found "*" when expecting a value.
> ?Found "end of text" when expecting a value.
> ?Found "," when expecting a value.
> ?Found "&" when expecting a value.
> ?Found ">>" when expecting a value.
> ?Found "/" when expecting a value.
status 1

### a two-argument function needs its comma
$ 'GCD(4)' 'LCM((4))'
> ?Comma argument delimiter missing.
> ?Comma argument delimiter missing.
status 1

### only the first error of a statement is shown
$ '1/0+*2' '(1+2' '5(2)+3)'
> ?Division by Zero
> ?Unmatched "(".
> ?Found "(" when expecting an operator.
status 1

### evaluation and operator traces at debug level 1
$ /D:1 -2*3 '~5' '5!' '-(1+2)'
>  eval(-2*3)
> unaryop('-',2)=-2
> operate(-2,*,3)=-6
>     -6 eval(~5)
> operate(~,5)=2.14748e+09
>     2147483642 eval(5!)
> operate(5,!)=120
>     120 eval(-(1+2))
> operate(1,+,2)=3
> unaryop('-',3)=-3
>     -3
status 0
