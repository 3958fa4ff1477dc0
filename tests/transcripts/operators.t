# The operators: arithmetic, modulus, power, factorial, the logical and shift
# operators on 32-bit patterns, their messages and their traces.

### division by zero is reported and gives 0
$ 7/0 0/5 '-7/0+1'
> ?Division by Zero
>     0
> ?Division by Zero
status 1

### the modulus works on whole numbers with the sign of the left operand
$ '7.9%2.5' '-7%3' '7%-3' '3e9%2' '-2147483647%10'
>     1    -1    1    0    -7
status 0

### a right operand whose whole part is 0 is a modulus by zero, however large the left
$ '5%0' '5%0.5' '2%3e9' '2%-2147483648' '3e9%-0.5'
> ?Modulus by Zero
> ?Modulus by Zero
>     2    2
> ?Modulus by Zero
status 1

### powers, with 0 as exponent always 1
$ 0^0 2^0.5 4^-1 '(-8)^0' 2^10
>     1    1.414213562373    0.25    1    1024
status 0

### whole powers are rounded correctly, half-way cases to even
$ '3^34-16677181699666568' '10^23-99999999999999991611392' '(-3)^33+5559060566555523' '6^34-3^34*2^34'
>     0    0    0    0
status 0

### a failing power is reported as the operation that failed
$ 0^-1
> ?DOMAIN error pow(0)=-1.79769e+308  from  0^-1
status 1

### factorials of whole parts, from 0 to 170
$ '0!' '0.5!' '3.5!' '170!' '10!'
>     1    1    6    7.257415615308e+306    3628800
status 0

### factorial limits
$ '170.5!' '171!' '(-1)!' '(-0.5)!'
> ?Factorial overflow 170.5!
> ?Factorial overflow 171!
> ?Factorial of -1 is not defined.
> ?Factorial of -0.5 is not defined.
status 1

### logical results are 32-bit patterns with the top bit cleared
$ '~0' '~5' '-1&255' '-1|0' '6||3' '12~&10' '12~|10' '-1||0'
>     2147483647    2147483642    255    2147483647    5    2147483639    2147483633    2147483647
status 0

### logical operands are whole numbers within the long limit; a value beyond it is reported
$ '3e9&1' '2147483647&1' '-2147483647|0' '-2147483648|0' '2147483647.5|0' '7.9&3' '-7.9&255'
> ?3e+09 is outside the integer range -2147483647..2147483647.
>     1    1
> ?-2.14748e+09 is outside the integer range -2147483647..2147483647.
> ?2.14748e+09 is outside the integer range -2147483647..2147483647.
>     3    249
status 1

### a negative shift count gives 0, whatever its low 16 bits
# Their low 16 bits are 1, 0 and 31: taken as counts they would give 4, 8
# and 16 in place of 0.
$ '8>>-2147483647' '8<<-2147483647' '8>>-65535' '8<<-65535' '8>>-65536' '8<<-65536' '1<<-65505' '-1>>-1' '8>>-1.5'
>     0    0    0    0    0    0    0    0    0
status 0

### shift counts are the low 16 bits of the right operand
$ '1<<30' '1<<31' '1<<32' '1<<33' '1<<-1' '1<<0' '-8>>1' '-1>>31' '3<<65537' '65536<<15'
>     1073741824    0    0    0    0    1    2147483644    1    6    0
status 0

### arithmetic beyond the double range is an overflow, reported with the operation
$ 1e308+1e308 -1e308-1e308 1e308*10 1e308/1e-10 '1e308*10*0' '1e308*10-1e308*10'
> ?OVERFLOW error exp(709.889)=1.79769e+308  from  1e+308+1e+308
> ?OVERFLOW error exp(709.889)=1.79769e+308  from  -1e+308-1e+308
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10
> ?OVERFLOW error exp(732.222)=1.79769e+308  from  1e+308/1e-10
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10
status 1

### an overflowing operand fails the statement before any whole-number operation
$ '(1e308*10)|1' '(1e308*10)%3' '((1e308*10)-(1e308*10))&7'
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10
status 1

### operator traces at debug level 1 and logical operands at level 4
$ /D:4 '6||3' '~-1' '2^3' '1<<-1'
>  eval(6||3)
> operate(6,||,3)=operate(6,||,3)=5
>     5 eval(~-1)
> unaryop('-',1)=-1
> operate(~,-1)=operate(-1,~,-1)=0
>     0 eval(2^3)
> operate(2,^,3)=8
>     8 eval(1<<-1)
> unaryop('-',1)=-1
> operate(1,<<,-1)=operate(1,<<,-1)=0
>     0
status 0
