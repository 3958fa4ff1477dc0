# Reading numbers: bases, prefixes, signs, fractions, exponents in the base,
# sexagesimal fields, and the reader's two messages.

### base prefixes override the input base for one number
$ 0b2+101 0B16FF '#FF' '`17' '#-FF' -#FF 0b36-z '#ff'
>     5    255    255    15    -255    -255    -35    255
status 0

### "0B" starts a prefix even where B is a digit of the input base
$ /I:16 0b2+11 0b16+10 10
>     3    16    16
status 0

### the base after "0B" must be 2 to 36 or 60
$ 0B2101 0b 0b37+1 0b1+1 2
> ?Base Prefix (2101) must be [2..36] or 60.
> ?Base Prefix (0) must be [2..36] or 60.
> ?Base Prefix (37) must be [2..36] or 60.
> ?Base Prefix (1) must be [2..36] or 60.
>     2
status 1

### in base 16 "0B" alone is a base of 0, not the number 11
$ /I:16 0B
> ?Base Prefix (0) must be [2..36] or 60.
status 1

### points and exponents
$ 5. .5 12e 1e3 1E-3 5.+1 12e*2 1e+2
>     5    0.5    12    1000    0.001    6    24    100
status 0

### the exponent is in the base and exists only where E is no digit
$ /I:16 1E3 ff '1<<4'
>     483    255    16
status 0

### exponents in base 8 and base 2
$ /I:8 1e10 /I:2 101.1 1e-11
>     16777216    5.5    0.125
status 0

### a fractional input base admits the digits below it
$ /I:16.5 G 10 G.8
>     16    16.5    16.484848484848
status 0

### sexagesimal fields: hours, minutes and seconds with no range limits
$ :1:30:0 :-1:30:0 0b60+1:30:0 :1:30:15.5 :1:0:0e1 :0:90:0 ::: :1:2:3
>     1.5    -1.5    1.5    1.504305555556    10    1.5    0    1.034166666667
status 0

### a sexagesimal number needs both colons
$ :1:30 ':1' 0b60+5 2
> ?Illegal sexagesimal syntax.
> ?Illegal sexagesimal syntax.
> ?Illegal sexagesimal syntax.
>     2
status 1

### with input base 60 every number is sexagesimal
$ /I:60 1:30:0 0:0:1800 5 '#FF'
>     1.5    0.5
> ?Illegal sexagesimal syntax.
>     255
status 1

### a number is the double nearest to the exact value of its text
$ 0.75-3/4 '0.3*10-3' 3/10-0.3 '0.7*10-7' '3e-1*10-3' 0.7-7/10 1e23-1e22*10 /O:16 /F:15 0.3 3/10
>     0    0    0    0    0    0    0    #0.4CCCCCCCCCCCCC    #0.4CCCCCCCCCCCCC
status 0

### the smallest subnormal, half-way cases and long mantissas
$ 5e-324 5e-324/2 2.4703282292062328e-324 9007199254740993-9007199254740992 2.718281828459045235360287-EXP(1) '#FFFFFFFFFFFFF.8-4503599627370495' '`7.7e7' :1:30:15.5*3600-5415.5
>     5e-324    0    5e-324    0    0    0.5    16515072    0
status 0

### a fourth sexagesimal field is the next number
$ :1:2:3:4
> ?Illegal sexagesimal syntax.
status 1

### the exponent's power of the base is rounded correctly
$ 1e23-99999999999999991611392 /O:2 1e23
>     0    1.010100101101000000101100011111100001010010101111011e+1001100
status 0

### an exponent beyond the double range goes through the checked power
$ 1e400 1e-400
> ?OVERFLOW error exp(921.034)=1.79769e+308  from  (no operation)
>     0
status 1
