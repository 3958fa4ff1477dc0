# The functions are the true functions of their arguments, correctly rounded,
# in both angle units. A difference with the exact double's text shows the
# result to the last bit: 0 when it is that double.

### the inverse hyperbolic functions neither overflow for large arguments nor cancel for small ones
$ /R 'ASINH(1e200)-461.2101657793691' 'ATANH(1e-8)-1.0000000000000000333e-8' 'ATANH(1e-8)*1e8' 'ACOSH(1e300)-691.4686750787737' 'ASINH(-1e-300)+1e-300' 'ACSCH(1e-30)-ASINH(1e30)' 'ACOTH(1e300)-1e-300'
>     0    0    1    0    0    0    0
status 0

### the inverse reciprocal functions take the true 1/x, and the reciprocals round 1/f(x) once
$ /R 'ASEC(1.0000000000000002)-2.1073424255447014e-8' 'SEC(1.57079632679)-204223803255.9733' /NR 'ASEC(2)' 'ACSC(-2)' 'ACOT(-1)' 'SEC(120)' 'CSC(30)' 'COT(225)'
>     0    0    60    -30    -45    -2    2    1
status 0

### in degrees the argument is reduced exactly and the exact values are exact
$ 'SIN(180)' 'COS(90)' 'TAN(180)' 'SIN(30)' 'COS(60)' 'TAN(45)' 'SIN(-180)' 'COS(7200)' 'SIN(395824185999390)' 'TAN(-135)'
>     0    0    0    0.5    0.5    1    0    1    0.5    1
status 0

### elsewhere a degree function is the function of x pi / 180, rounded once
# 57.29577951308232 degrees is a little more than one radian: its SINH is
# one unit above sinh(1).
$ 'SIN(1e-8)-1.7453292519943295e-10' 'SIN(1e-8)*1e10' 'COS(89.9999999)*1e9' 'SINH(57.29577951308232)-1.1752011936438016'
>     0    1.745329251994    1.745329148377    0
status 0

### the inverse functions in degrees are exact where the angle is
$ 'ASIN(0.5)' 'ATAN(1)' 'ACOS(-0.5)' 'ASIN(0.5)-30' 'ATAN(1)-45' 'ACOSH(1)'
>     30    45    120    0    0    0
status 0

### in radians a result within the argument's own rounding of 0 is 0, and any other is kept
$ /R 'SIN(Pi)' 'COS(Pi/2)' 'TAN(Pi)' 'COT(Pi/2)' 'SIN(1e-10)-1e-10' 'SIN(1e-10)*1e10' 'SIN(-Pi)'
>     0    0    0    0    0    1    0
status 0

### the radian rule holds below 2^24: the double nearest to 5340353 pi gives 0, that nearest to 5340354 pi its sine
# Half a unit of 2^52+1 is 0.5, more than its sine.
$ /R 'SIN(16777213.752376214)' 'SIN(16777216.893968865)*1e9' 'SIN(2^52+1)'
>     0    -1.404813935837    0.06377812112
status 0

### huge angles: reduced exactly in degrees, and in radians the true function to the end of the range
# 1e18, 6e17, 2^70, 1e300, -1e22 and the largest double are 280, 240, 304,
# 0, 80 and 128 degrees beyond a multiple of 360.
$ 'SIN(1e18)' 'COS(6e17)' 'TAN(2^70)' 'SEC(1e300)' 'CSC(-1e22)' 'COT(1.7976931348623157e308)' /R 'SIN(2^53)' 'SIN(1e22)' 'COS(1e300)' 'TAN(1.7976931348623157e308)' 'COT(2^60)' 'SEC(1e20)' 'CSC(-1e300)'
>     -0.984807753012    -0.5    -1.482560968513    1    1.015426611886    -0.781285626507    -0.848925964815    -0.852200849767    -0.575386111958    -0.004962015874    0.670314340222    1.308951229244    1.222670394327
status 0

### the squared and cubed forms of huge angles
$ 'SIN2(1e18)' 'COS3(6e17)' /R 'TAN2(2^53)' 'CSC3(1e300)'
>     0.969846310393    -0.125    2.580062835747    -1.827797963275
status 0

### the inverse and hyperbolic functions keep their small results
$ /R 'SINH(1e-10)*1e10' 'ASIN(1e-10)*1e10' 'TANH(-1e-300)*1e300' /NR 'ASIN(1e-10)*1e10' 'SINH(1e-10)*1e12' 'ATANH(1e-300)*1e298'
>     1    1    -1    57.295779513082    1.745329251994    0.572957795131
status 0

### a reciprocal of a function that is 0 under these rules is a domain error, and so is TAN at a pole
$ 'SEC(90)' 'COT(0)' 'CSC(180)' 'TAN(90)' 'TAN(-270)' 'COT2(360)' /R 'SEC(Pi/2)' 'TAN(Pi/2)' 'COT(Pi)' 'CSCH(0)'
> ?SEC() DOMAIN error.
> ?COT() DOMAIN error.
> ?CSC() DOMAIN error.
> ?TAN() DOMAIN error.
> ?TAN() DOMAIN error.
> ?COT2() DOMAIN error.
> ?SEC() DOMAIN error.
> ?TAN() DOMAIN error.
> ?COT() DOMAIN error.
> ?CSCH() DOMAIN error.
status 1

### a reciprocal beyond the double range overflows
$ /R 'CSC(1e-320)' 'COTH(-1e-320)'
> ?OVERFLOW error csc(9.99989e-321)=1.79769e+308  from  CSC(9.99989e-321)
> ?OVERFLOW error coth(-9.99989e-321)=-1.79769e+308  from  COTH(-9.99989e-321)
status 1

### a squared or cubed form beyond the double range overflows, of a plain result in range or not
$ /R 'COSH2(400)' 'SINH3(-300)' 'CSCH3(1e-110)' 'COSH2(800)' /NR 'X=COSH3(15000)' X
> ?OVERFLOW error exp(798.614)=1.79769e+308  from  COSH2(400)
> ?OVERFLOW error exp(897.921)=1.79769e+308  from  SINH3(-300)
> ?OVERFLOW error exp(759.853)=1.79769e+308  from  CSCH3(1e-110)
> ?OVERFLOW error cosh(800)=1.79769e+308  from  COSH2(800)
> ?OVERFLOW error exp(783.319)=1.79769e+308  from  COSH3(15000)
>     1.797693134862e+308
status 1

### ATANH and ACOTH at 1 are singular
$ 'ATANH(1)' 'ATANH(-1)' 'ACOTH(1)' 'ATANH2(1)' /R 'ACOTH(-1)'
> ?SINGULARITY error atanh(1)=1.79769e+308  from  ATANH(1)
> ?SINGULARITY error atanh(-1)=-1.79769e+308  from  ATANH(-1)
> ?SINGULARITY error atanh(1)=1.79769e+308  from  ACOTH(1)
> ?SINGULARITY error atanh(1)=1.79769e+308  from  ATANH2(1)
> ?SINGULARITY error atanh(-1)=-1.79769e+308  from  ACOTH(-1)
status 1

### LOG10 and LOG2 are the true logarithms
$ 'LOG10(1000)' 'LOG2(2^29)' 'INT(LOG10(1000))' 'LOG10(1e-300)' 'LOG2(0.125)' 'INT(LOG2(2^1000))'
>     3    29    3    -300    -3    1000
status 0

### the hyperbolic functions in degrees overflow only beyond the largest double
$ 'COSH(40000)-COSH(40000)' 'SINH(-41000)'
>     0
> ?OVERFLOW error sinh(-715.585)=-1.79769e+308  from  SINH(-41000)
status 1

### PERM and COMB are the exact integers rounded once
$ 'COMB(60,30)-118264581564861424' 'COMB(100,50)-100891344545564193334812497256' 'PERM(170,1)' 'COMB(169.9,85.5)-COMB(169,84)'
>     0    0    170    0
status 0
