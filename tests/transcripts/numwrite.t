# Writing results: digits per base, prefixes, rounding, exponent form,
# sexagesimal output, fractional output bases and values that are not finite.

### prefixes for bases 8 and 16, none for others
$ 0 /O:16 255 -255 /O:8 15 -8 /O:2 5 /O:36 1295
>     0    #FF    -#FF    `17    -`10    101    ZZ
status 0

### with /B every number carries its base and a sign
$ /B /O:2 5 /O:16 -255 /O:10 10 /O:8 15 /O:36 35
>     0b02+101    0b16-FF    0b10+10    0b08+17    0b36+Z
status 0

### the automatic digit count depends on the base; /F fixes it
$ 0.5 1/3 2/3 /O:16 1/3 /O:3 1/3 /O:7 1/3 /O:10 /F:3 1/3 0.9996
>     0.5    0.333333333333    0.666666666667    #0.5555555    0.1    0.222222222222222222    0.333    1
status 0

### rounding is to the nearest last digit written
$ 1.0000000000005 1.0000000000004 /O:2 /F:4 1 /F:1 2 0.74 0.75
>     1.000000000001    1    1    10    0.1    1
status 0

### above the long limit numbers take exponent form
$ 2147483647 2147483648 3e9 -3e9 1.5e12 9.9999999999999e12 /B 3e9
>     2147483647    2.147483648e+9    3e+9    -3e+9    1.5e+12    1e+13    0b10+3e+9
status 0

### the exponent is written in the output base
$ /O:2 '2^40' /O:8 3e9 /O:14 -1e300 1e-30
>     1e+101000    `2.6264057e+12    -7.37B2D626e+149    8.B6960A55e-1D
status 0

### above base 14, where e is a digit, no exponent: every digit before or after the point
$ /O:16 '#DEADBEEF' '2^40' '2^40+1' X=2^40 '" {X}"' /B -1e-30 /O:36 1e30
>     #DEADBEEF    #10000000000    #10000000000    X=#10000000000 #10000000000    0b16-0.00000000000000000000000014484BFF    0b36+2OY99WNL000000000000
status 0

### a text that would not fit a line is written in base 10 with its prefix
$ /O:36 1e300 -1e-300 /O:16 2^-1074 /NB /O:2 -2^-1074
>     0b10+1e+300    0b10-1e-300    0b10+5e-324    1e-10000110010
status 0

### a small number takes exponent form when its leading digit lies beyond the last digit written
$ 1e-12 5e-13 4e-13 -4e-13 1e-20 2.5e-7
>     1e-12    5e-13    4e-13    -4e-13    1e-20    0.00000025
status 0

### the form follows the exact floor of the logarithm, and a mantissa never rounds up to the base
$ 1e-13 1e-14 1e-15
>     1e-13    1e-14    1e-15
status 0

### sexagesimal output always writes the sign, and seconds that round to 60 carry
$ /O:60 1.5 -1.5 0 /B 1.5 -1.5 /NB 1/3 0.0166666666666666
>     :+1:30:0    :-1:30:0    :+0:0:0    0b60+1:30:0    0b60-1:30:0    :+0:20:0    :+0:1:0
status 0

### the seconds keep their fraction
$ /O:60 :1:30:15.5 /F:2 1/7
>     :+1:30:15.5    :+0:8:34.29
status 0

### automatic seconds are no finer than the automatic digits of the hours
$ /O:60 ':1:30:0+:2:45:30' '(:9:15:0-:8:47:30)*5' 1/3600/7 /F:12 ':1:30:0+:2:45:30'
>     :+4:15:30    :+2:17:30    :+0:0:0.14285714    :+4:15:29.999999999998
status 0

### sexagesimal output stops at the long limit
$ /O:60 2147483647 3e9 -3e9 2
>     :+2147483647:0:0
> ?Cannot convert 3e+09 to sexagesimal notation.
> ?Cannot convert 3e+09 to sexagesimal notation.
>     :+2:0:0
status 1

### a fractional output base writes every digit in that base, and no prefix
$ /O:7.25 10 /O:16.5 255.5 16.5 1e10 /B -255.5 /O:2.5 /F:4 0.5 1e300
>     12.531154701060405602    F8    10    1D8D60DD0    -F8    0.1011    0b10+1e+300
status 0

### a result beyond the double range is reported, never written as an infinity
$ 1e308*10 -1e308*10 '1e308*10-1e308*10' /O:2 /B 1e308*10 /F:71 -1e308*10
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  -1e+308*10
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  -1e+308*10
status 1

### a result beyond the double range is reported under the sexagesimal output too
$ /O:60 1e308*10 '1e308*10-1e308*10'
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10
status 1

### prefixed texts read back in any input base
$ /I:7 0b16+FF.8 0b02-101 '#FF' '`17' :+1:30:0 0b60-1:30:0 0b10+3e+9 '#10000000000' 0b16-0.00000000000000000000000014484BFF
>     255.5    -5    255    15    1.5    -1.5    3e+9    1.099511627776e+12    -1.000000000232e-30
status 0

### the writer's internal line at debug level 0
$ /D:0 1.5 /O:16 3e9
> Number=1, Value=0.5, Exp=0, Base=10, Md=12, Round=5e-13.
>     1.5Number=3000000000, Value=0, Exp=0, Base=16, Md=7, Round=1.86265e-09.
>     #B2D05E00
status 0

### whole numbers near the end of the precision get no stray last digit
# Rounding adds just over half a unit of the last digit; added to the whole
# magnitude it rounded up to a full unit for these.
$ /O16 16777216 33554431 /O8 17 31 /O10 2147483647 /O2 1073741823.5
>     #1000000    #1FFFFFF    `21    `37    2147483647    111111111111111111111111111111.1
