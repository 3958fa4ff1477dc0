# Failures of the elementary functions: the kind, the function with its
# argument and substitute value, and the operation that was being applied.

### domain errors
$ 'ACOS(2)' 'ASIN(-1.5)' 'SQRT(-4)' 'LOG(-1)'
> ?DOMAIN error acos(2)=0  from  ACOS(2)
> ?DOMAIN error asin(-1.5)=0  from  ASIN(-1.5)
> ?DOMAIN error sqrt(-4)=0  from  SQRT(-4)
> ?DOMAIN error log(-1)=-1.79769e+308  from  LOG(-1)
status 1

### the logarithm of zero is a singularity
$ 'LOG(0)'
> ?SINGULARITY error log(0)=-1.79769e+308  from  LOG(0)
status 1

### overflow and underflow of the exponential, at the limits of the double range
# 709.782712893384 is the largest argument whose exponential rounds to a
# finite double; below -745.1332191019412 it rounds to 0. Between, the
# result is returned, subnormal or not.
$ 'EXP(1000)' 'EXP(-800)' 'EXP(709.7825)' 'EXP(709.782712893384)' 'EXP(709.7827128933841)' 'EXP(-710)' 'EXP(-745.1332191019411)' 'EXP(-745.1332191019412)'
> ?OVERFLOW error exp(1000)=1.79769e+308  from  EXP(1000)
> ?UNDERFLOW error exp(-800)=0  from  EXP(-800)
>     1.797310458624e+308    1.797693134862e+308
> ?OVERFLOW error exp(709.783)=1.79769e+308  from  EXP(709.783)
>     4.476286225675e-309    5e-324
> ?UNDERFLOW error exp(-745.133)=0  from  EXP(-745.133)
status 1

### the hyperbolic functions overflow only beyond the largest double, with the sign for sinh
$ /R 'COSH(710.4758600739439)' 'COSH(-710.475860073944)' 'SINH(-710.4758600739439)' 'SINH(-710.475860073944)' 'SINH(1e6)'
>     1.797693134862e+308
> ?OVERFLOW error cosh(-710.476)=1.79769e+308  from  COSH(-710.476)
>     -1.797693134862e+308
> ?OVERFLOW error sinh(-710.476)=-1.79769e+308  from  SINH(-710.476)
> ?OVERFLOW error sinh(1e+06)=1.79769e+308  from  SINH(1e+06)
status 1

### in degrees the argument is converted first
$ 'COSH(1e6)'
> ?OVERFLOW error cosh(17453.3)=1.79769e+308  from  COSH(1e+06)
status 1

### no trigonometric argument fails: at 2^53 and beyond a radian argument has its true function
$ /R 'SIN(1E16)' 'COS(9007199254740991)' 'TAN(-9007199254740992)'
>     0.779688006607    -0.999902703438    -1.606257400216
status 0

### nor in degrees, where the angle is reduced exactly at every magnitude
# 1e16 degrees is 280 degrees beyond a multiple of 360, 5.2e17 is 160.
$ 'SIN(1E16)' 'SIN(5.2E17)'
>     -0.984807753012    0.342020143326
status 0

### a negative base with a fractional exponent fails in the logarithm
$ '(-8)^(1/3)' '(-8)^3'
> ?DOMAIN error log(-8)=-1.79769e+308  from  -8^0.333333
>     -512
status 1

### zero to a negative power and results beyond the range
$ '0^-1' '2^1e6' 'EXP10(400)' 'EXP2(-2000)'
> ?DOMAIN error pow(0)=-1.79769e+308  from  0^-1
> ?OVERFLOW error exp(693147)=1.79769e+308  from  2^1e+06
> ?OVERFLOW error exp(921.034)=1.79769e+308  from  EXP10(400)
>     0
status 1

### products beyond the double range fail before the power function sees them
$ '(1E308*10)^2' '2^(1E308*10)' '0^(-1E308*10)'
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  -1e+308*10
status 1

### "^" with an exponent of 0 is 1 without the power function
$ '0^0' '5^0'
>     1    1
status 0

### a substitute value goes on into the formula
$ /R 'ACOSH(0.5)' 'LOG10(0)'
> ?DOMAIN error sqrt(-0.75)=0  from  ACOSH(0.5)
> ?SINGULARITY error log(0)=-1.79769e+308  from  LOG10(0)
status 1

### the base-10 and base-2 logarithms keep the substitute their report names, which a save reloads
$ 'L=LOG2(0)' 'M=LOG2(-1)' 'N=LOG10(0)' '"{L} {M} {N}\n"' /W:t.cal /L:t.cal
> ?SINGULARITY error log(0)=-1.79769e+308  from  LOG2(0)
> ?DOMAIN error log(-1)=-1.79769e+308  from  LOG2(-1)
> ?SINGULARITY error log(0)=-1.79769e+308  from  LOG10(0)
> -1.797693134862e+308 -1.797693134862e+308 -1.797693134862e+308
>   Written: t.cal      CalEPrefix=0
>     CalESuffix=0
>     CalOPrefix=0
>     CalOSuffix=0
>     L=-1.797693134862e+308
>     M=-1.797693134862e+308
>     N=-1.797693134862e+308
status 1

### only the first failure of a statement is shown, and the next starts afresh
$ 'LOG(0)+SQRT(-1)' 'SQRT(-9)' 2+2
> ?SINGULARITY error log(0)=-1.79769e+308  from  LOG(0)
> ?DOMAIN error sqrt(-9)=0  from  SQRT(-9)
>     4
status 1

### the tail of a percent operation prints as a percent sign
$ '7%2+1e400'
> ?OVERFLOW error exp(921.034)=1.79769e+308  from  7%2
status 1

### the tail names the operation its own statement applied last
$ '(5&3)+1e400' '~5+1e400' '3!+1e400'
> ?OVERFLOW error exp(921.034)=1.79769e+308  from  5&3
> ?OVERFLOW error exp(921.034)=1.79769e+308  from  ~5
> ?OVERFLOW error exp(921.034)=1.79769e+308  from  3!
status 1

### the tail never names an operation of an earlier statement or of a macro's
# A macro's statements are statements of their own: after the call the
# caller's last operation is named again, or none.
$ '3-1' '1e309' "M='2*3'" 'M+1e400' '1+M+1e400' '5&3' /D:0 '1e400'
>     2
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  (no operation)
> ?OVERFLOW error exp(921.034)=1.79769e+308  from  (no operation)
> ?OVERFLOW error exp(921.034)=1.79769e+308  from  1+6
>     1
> ?OVERFLOW error exp(921.034)=1.79769e+308  from  (no operation)
status 1

### before any operation the tail says so
$ '1e400'
> ?OVERFLOW error exp(921.034)=1.79769e+308  from  (no operation)
status 1

