# The function library: the angle family in both angle units with its
# reciprocal rules and messages, and the functions computed in operate.

### degrees by default, for the hyperbolic functions too
$ 'SIN(30)' 'TAN(45)' 'COS(90)' 'ASIN(1)' 'ATAN(1)' 'SINH(57.29577951308232)' 'ACOSH(-2)'
>     0.5    1    0    90    45    1.175201193644    -75.456129290217
status 0

### the suffixes 2 and 3 square and cube the result, after the degree conversion
$ 'SIN2(30)' 'COS3(60)' 'ACOS2(0)' 'ATAN3(1)'
>     0.25    0.125    8100    91125
status 0

### the reciprocal functions
$ 'ASEC(2)' 'ACSC(2)' 'ACOT(1)' 'CSC(30)' 'SEC(60)' 'COT(45)'
>     60    30    45    2    2    1
status 0

### radian mode, and back
$ /R 'ASIN(1)' 'ACOTH(2)' 'ATANH(0.5)' 'ACOSH(-2)' 'ASECH(0.5)' 'ACSCH(2)' 'COTH(1)' 'CSCH(1)' /NR 'ASIN(1)'
>     1.570796326795    0.549306144334    0.549306144334    -1.316957896925    1.316957896925    0.48121182506    1.313035285499    0.850918128239    90
status 0

### a direct reciprocal of a result rounded to 0 is a domain error
$ 'SEC(90)' 'COT(0)' 'CSCH2(0)' 'COT3(180)' 'COS(89.9999999)'
> ?SEC() DOMAIN error.
> ?COT() DOMAIN error.
> ?CSCH2() DOMAIN error.
> ?COT3() DOMAIN error.
>     0.000000001745
status 1

### an inverse reciprocal takes every argument but 0, however small
# ASEC, ACSC and ACOTH fail at 1/x, the largest double where that is beyond
# the range.
$ 'ACOT(0)' 'ACSC3(1E-34)' 'ASEC(1E-33)' 'ACOTH(-1E-40)' 'ASEC(-1E-320)' 'ACOT(9.99E-34)' 'ACOT2(-1E-300)' 'ASECH(5E-324)' /R 'ACSCH(1E-40)' 'ACOT(-1E-34)'
> ?ACOT() Division by Zero.
> ?DOMAIN error asin(1e+34)=0  from  ACSC3(1e-34)
> ?DOMAIN error acos(1e+33)=0  from  ASEC(1e-33)
> ?DOMAIN error log(-1)=-1.79769e+308  from  ACOTH(-1e-40)
> ?DOMAIN error acos(-1.79769e+308)=0  from  ASEC(-9.99989e-321)
>     90    8100    42692.988629538086    92.796550900322    -1.570796326795
status 1

### the inverse hyperbolic tangent is singular at 1 and fails in the logarithm beyond
$ 'ATANH(1)' 'ACOTH(-1)' 'ATANH(2)' 'ACOSH(0.5)'
> ?SINGULARITY error atanh(1)=1.79769e+308  from  ATANH(1)
> ?SINGULARITY error atanh(-1)=-1.79769e+308  from  ACOTH(-1)
> ?DOMAIN error log(-3)=-1.79769e+308  from  ATANH(2)
> ?DOMAIN error sqrt(-0.75)=0  from  ACOSH(0.5)
status 1

### trans traces its conversion and its result
$ /D:1 'SIN(30)' 'ACOT(2)'
>  eval(SIN(30))
> trans(SIN,30deg=0.523599rad)=(r=0.5,i=1)=0.5
>     0.5 eval(ACOT(2))
> trans(ACOT,0.00872665deg=0.5rad)=(r=0.463648,i=1)=26.5651
>     26.565051177078
status 0

### truncation, rounding and sign
$ 'INT(-2.5)' 'TRUNC(-2.5)' 'INT(3e9)' 'FRAC(-2.5)' 'FRAC(3e9)' 'ABS(-3)' 'SIGN(0)' 'SIGN(-0.1)'
>     -2    -2    3e+9    -0.5    0    3    1    -1
status 0

### ROUND is the largest whole number not above x + 0.5, taken exactly
# The sum x + 0.5 would round: up to 1 just below one half, and to the even
# neighbour for a whole number beyond 2^52.
$ 'ROUND(2.5)' 'ROUND(-2.5)' 'ROUND(-2.2)' 'ROUND(-1)' 'ROUND(-0.5)' 'ROUND(-0.7)' 'ROUND(0.49999999999999994)' 'ROUND(7)' 'ROUND(4503599627370497)-4503599627370497' 'ROUND(-4503599627370497)+4503599627370497'
>     3    -2    -2    -1    0    -1    0    7    0    0
status 0

### ROUND far from the 32-bit range
# Nothing wraps at 2^31 or 2^32 (the writer shows such numbers with an
# exponent; the differences show every digit). 2^52 - 0.5 is the largest
# number with a fraction of one half.
$ 'ROUND(3e9+0.4)-3e9' 'ROUND(-2147483648.6)+2147483649' 'ROUND(4294967297.2)-4294967297' 'ROUND(-3e9-0.6)+3000000001' 'ROUND(4503599627370495.5)-2^52' 'ROUND(1e300)-1e300'
>     0    0    0    0    0    0
status 0

### logarithms, powers and the angle conversions
$ 'LOG2(8)' 'LOG10(1000)' 'LOG(1)' 'EXP(1)' 'EXP10(3)' 'EXP2(-1)' 'SQRT(2)' 'DEG(1)' 'RAD(180)' /R 'DEG(1)'
>     3    3    0    2.718281828459    1000    0.5    1.414213562373    57.295779513082    3.14159265359    57.295779513082
status 0

### greatest common divisor and least common multiple
$ 'GCD(12,18)' 'GCD(-12,18)' 'GCD(7,0)' 'GCD(0,7)' 'GCD(0,0)' 'GCD(3e9,5)' 'LCM(4,6)' 'LCM(-4,6)' 'LCM(5,0)' 'LCM(0,0)'
>     6    6    7    7    0    5    12    12    0    0
status 0

### LCM is exact beyond 32 bits
# The writer shows numbers above 2^31 with an exponent; the differences
# show that every digit is there. 2147483647 * 2147483646 needs 62 bits and
# is rounded once to the nearest double (a multiple of 512 there).
$ 'LCM(65536,65537)' 'LCM(65536,65537)-4295032832' 'LCM(100000,99999)-9999900000' 'LCM(-65536,-65537)-4295032832' 'LCM(2147483647,2147483646)-4611686011984936960' 'LCM(6e9,4)'
>     4.295032832e+9    0    0    0    0    6e+9
status 0

### permutations and combinations use the factorials of the whole parts
$ 'PERM(5,2)' 'COMB(5,2)' 'COMB(52,5)' 'PERM(5.5,2)' 'COMB(170,170)'
>     20    10    2598960    20    1
status 0

### permutations of negative arguments or of more than there are are not defined
$ 'PERM(2,5)' 'COMB(5,6)' 'PERM(-1,0)' 'PERM(3,-1)'
> ?Permutations of 2 taken 5 at a time is not defined.
> ?Permutations of 5 taken 6 at a time is not defined.
> ?Permutations of -1 taken 0 at a time is not defined.
> ?Permutations of 3 taken -1 at a time is not defined.
status 1

### PERM and COMB count beyond 170; only a count beyond the double range overflows
$ 'PERM(200,2)' 'COMB(171,1)' 'COMB(200,2)' 'COMB(1000,500)' 'PERM(1e300,1)' 'COMB(1e15,1e15-2)' 'COMB(1100,550)' '171!'
>     39800    171    19900    2.702882409454e+299    1e+300    5e+29
> ?OVERFLOW error exp(758.734)=1.79769e+308  from  COMB(1100)
> ?Factorial overflow 171!
status 1

### PERM and COMB are one operation in the trace
$ /D:1 'COMB(4,2)'
>  eval(COMB(4,2))
> operate(COMB,4,2)=6
>     6
status 0

### RAND is the same sequence everywhere; a non-zero argument re-seeds it with its low 16 bits
$ 'RAND(0)' 'RAND(0)' 'RAND(0)' 'RAND(7)' 'RAND(7)' 'RAND(0)' 'RAND(65543)' 'RAND(-1)' 'RAND(65535)'
>     16838    5758    10113    19564    19564    9806    19564    3238    3238
status 0

### function names ignore case
$ 'sin(30)' 'Sqrt(16)' 'gcd(4,6)'
>     0.5    4    2
status 0

