# Whole-number operations on operands of any magnitude: INT, TRUNC and FRAC
# in double precision, the remainder of the whole parts, GCD and LCM exact
# to 2^63, the logical operators' range, and the overflow of arithmetic.
# Expected values come from exact integer arithmetic (Python's int).

### INT, TRUNC and FRAC work in double precision
# 2^52+0.5 reads as 2^52, a whole number; INT(-0.5) is 0, not -0.
$ 'INT(3e9)' 'FRAC(3e9)' 'INT(-2.5)' 'TRUNC(-3000000000.5)' 'FRAC(-3000000000.5)' 'FRAC(12345678.875)' 'INT(1e300)-1e300' 'FRAC(1e300)' 'INT(-0.5)' 'FRAC(2^52+0.5)'
>     3e+9    0    -2    -3e+9    -0.5    0.875    0    0    0    0
status 0

### the remainder of the whole parts is exact for any magnitude
# 123456789012345678 reads as ...680; 2^1000 mod 3 is 1; the largest
# double mod 1000 is 368; the sign follows the left operand.
$ '5e9%7' '7%5e9' '-5e9%7' '5e9%-7' '1e300%7' '2^1000%3' '123456789012345678%1000' '1.7976931348623157e308%1000' '7.9%2.5' '-7.9%2.5'
>     2    7    -2    2    1    1    680    368    1    -1
status 0

### a divisor whose whole part is 0 is a modulus by zero at any magnitude of the dividend
$ '5%0.5' '3e9%-0.9' '1e300%0'
> ?Modulus by Zero
> ?Modulus by Zero
> ?Modulus by Zero
status 1

### GCD and LCM take whole numbers up to 2^63 exactly
# LCM(2^62,2^62-2^10) is 20769187434139305902435966889492480, whose nearest
# double reads from 20769187434139306e18.
$ 'GCD(6e9,4e9)' 'GCD(2^63,3*2^61)-2^61' 'GCD(-2^63,6)' 'GCD(12.7,-18.2)' 'LCM(3e9,2)' 'LCM(3000000007,2)' 'LCM(2^62,2^62-2^10)-20769187434139306e18' 'LCM(-2^63,3)-3*2^63' 'LCM(0,0)'
>     2000000000    0    2    6    3e+9    6.000000014e+9    0    0    0
status 0

### GCD and LCM report an argument beyond 2^63 and give 0
# 2^63+2^11 is the double after 2^63.
$ 'GCD(2^63+2^11,1)' 'LCM(1,-1e300)' 'GCD(6,1e19)'
> ?GCD() argument 9.22337e+18 is outside the integer range -2^63..2^63.
> ?LCM() argument -1e+300 is outside the integer range -2^63..2^63.
> ?GCD() argument 1e+19 is outside the integer range -2^63..2^63.
status 1

### every logical operator reports an operand beyond the long limit, the shift count too
$ '3e9&1' '1|3e9' '~3e9' '~-2147483648' '2147483647.5~&0' '6~|1e300' '5||-3e9' '3e9>>1' '1<<3e9' '1>>-2147483648'
> ?3e+09 is outside the integer range -2147483647..2147483647.
> ?3e+09 is outside the integer range -2147483647..2147483647.
> ?3e+09 is outside the integer range -2147483647..2147483647.
> ?-2.14748e+09 is outside the integer range -2147483647..2147483647.
> ?2.14748e+09 is outside the integer range -2147483647..2147483647.
> ?1e+300 is outside the integer range -2147483647..2147483647.
> ?-3e+09 is outside the integer range -2147483647..2147483647.
> ?3e+09 is outside the integer range -2147483647..2147483647.
> ?3e+09 is outside the integer range -2147483647..2147483647.
> ?-2.14748e+09 is outside the integer range -2147483647..2147483647.
status 1

### logical operands at the ends of the long range keep their 31-bit results
# A negative shift count gives 0, -2147483647 too.
$ '~0' '-1&255' '~-2147483647' '2147483647&-2147483647' '-2147483647||2147483647' '1<<-2147483647' '2147483647>>30'
>     2147483647    255    2147483646    1    2147483646    0    1
status 0

### sums, differences, products and quotients beyond the double range are overflows
# The report names the logarithm of the true result, as the power function's
# does, and the operation; the substitute is the largest double with the
# result's sign.
$ '1e308*10' '2^1024' '-1e308-1e308' '1e308-(-1e308)' '1e300/1e-10' 'X=-1e300/1e-10' X
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10
> ?OVERFLOW error exp(709.783)=1.79769e+308  from  2^1024
> ?OVERFLOW error exp(709.889)=1.79769e+308  from  -1e+308-1e+308
> ?OVERFLOW error exp(709.889)=1.79769e+308  from  1e+308--1e+308
> ?OVERFLOW error exp(713.801)=1.79769e+308  from  1e+300/1e-10
> ?OVERFLOW error exp(713.801)=1.79769e+308  from  -1e+300/1e-10
>     -1.797693134862e+308
status 1

### DEG of a value near the top of the range is an overflow too
$ 'DEG(1e308)' 'X=DEG(-1e308)' X 'RAD(-1e308)'
> ?OVERFLOW error exp(713.244)=1.79769e+308  from  DEG(1e+308)
> ?OVERFLOW error exp(713.244)=1.79769e+308  from  DEG(-1e+308)
>     -1.797693134862e+308    -1.745329251994e+306
status 1

### results below the double range are no failure
$ '1e-320*1e-10' '1e-300/1e300' '-1e-300*1e-300' '1.7976931348623157e308+1e291'
>     0    0    0    1.797693134862e+308
status 0

### an invalid switch counts for the exit status; the line goes on
$ /Z 2+2
> ?Invalid switch syntax "Z", ignored.
>     4
status 1

### a fractional exponent in a fractional base is read correctly rounded
# In base 7.25 the exponent digits 10 are 7.25 and 656 are 357.625; the
# decimal texts are the shortest of the doubles nearest to the exact values
# (from exact rationals and a 200-digit power).
# 4.53e36 is 4.53 times 7.25^27.75 (all in base 7.25), which a power rounded before the product
# missed by a unit.
$ /I:7.25 '1e10-0b10+1727629.2471577518' '6.5e-66-0b10+1.7324966629465592e-42' '1e656-0b10+4.768475986862641e+307' '4.53e36-0b10+3.5544648115540323e+24'
>     0    0    0    0
status 0

### a number read beyond the double range is an overflow in every base
# 1e1000000000 in base 2.5 is 2.5^3814.697265625.
$ /I:7.25 '3562.007142735e656' '-1e657' /I:2.5 '1e1000000000' /I:3 '1e2111112' /I:10 '#1e400' '0b2+1e10000000000'
> ?OVERFLOW error exp(715.736)=1.79769e+308  from  (no operation)
> ?OVERFLOW error exp(710.437)=1.79769e+308  from  (no operation)
> ?OVERFLOW error exp(3495.37)=1.79769e+308  from  (no operation)
> ?OVERFLOW error exp(2002.77)=1.79769e+308  from  (no operation)
>     123904
> ?OVERFLOW error exp(709.783)=1.79769e+308  from  (no operation)
status 1
