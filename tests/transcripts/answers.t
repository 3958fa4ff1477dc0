# The answers that used to come out wrong with exit status 0, each as it is
# printed now. The expected texts were worked out by hand from the exact
# values: the double's exact decimal expansion for the writer, the true
# function values for the functions, exact integers for the whole numbers.

### the writer rounds the exact value once
$ /F:2 0.12499 /F:20 1/7 /F:0 123456.789 1234567.1 0.1+0.2 1/3 2/3*1e6
>     0.12    0.14285714285714284921    123456.789    1234567.1    0.3    0.333333333333    666666.6666666666
status 0

### no nonzero value is written as 0, and a mantissa carries
$ 1e-14 4e-13 -4e-13 6.674e-11 9.9999999999999e12 /F:1 0.0499 /F:0 /O:60 /F:3 0.0166666666
>     1e-14    4e-13    -4e-13    0.000000000067    1e+13    5e-2    :+0:1:0
status 0

### the functions are the true functions
$ /R 'ASINH(1e200)' 'ATANH(1e-8)*1e8' 'EXP(709.7825)' 'EXP(-710)' /NR 'SIN(1e-8)' 'INT(LOG10(1000))' 'COMB(60,30)-118264581564861424'
>     461.210165779369    1    1.797310458624e+308    4.476286225675e-309    0.000000000175    3    0
status 0

### TAN at its pole is a domain error
$ 'TAN(90)'
> ?TAN() DOMAIN error.
status 1

### whole-number operations at any magnitude
$ '5e9%7' 'INT(3e9)' 'FRAC(3e9)' '3e9&1'
>     2    3e+9    0
> ?3e+09 is outside the integer range -2147483647..2147483647.
status 1

### an overflowing product is reported like an overflowing power
$ '1e308*10' '2^1024'
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10
> ?OVERFLOW error exp(709.783)=1.79769e+308  from  2^1024
status 1

### a number read beyond the double range in a fractional base is an overflow
$ /I:7.25 '3562.007142735e656'
> ?OVERFLOW error exp(715.736)=1.79769e+308  from  (no operation)
status 1

### an invalid switch counts for the exit status
$ /Z 2+2
> ?Invalid switch syntax "Z", ignored.
>     4
status 1
