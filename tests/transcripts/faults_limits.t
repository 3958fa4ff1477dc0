# The limits of numbers: the largest and smallest doubles written in every
# base, read at the ends of the exponent range, the longest texts of the
# writer, and the largest double that an overflow leaves behind in
# whole-number operations, FACTOR, PRIMES, the functions and strings.

### the largest, the smallest normal and the smallest double in every base
# Written as the number writer's steps give them; in base 14 the exponent is
# in base 14 too, and in base 8 the digits run out before the fraction. Above
# base 14, where e is a digit and there is no exponent, these would not fit a
# line and are written in base 10.
$ /L:bases.cal
file bases.cal
| M=1.7976931348623157e308 N=2.2250738585072014e-308 S=2^-1074
| /O:2 M -M N S -S
| /O:3 M -M N S -S
| /O:4 M -M N S -S
| /O:5 M -M N S -S
| /O:6 M -M N S -S
| /O:7 M -M N S -S
| /O:8 M -M N S -S
| /O:9 M -M N S -S
| /O:10 M -M N S -S
| /O:11 M -M N S -S
| /O:12 M -M N S -S
| /O:13 M -M N S -S
| /O:14 M -M N S -S
| /O:15 M -M N S -S
| /O:16 M -M N S -S
| /O:17 M -M N S -S
| /O:18 M -M N S -S
| /O:19 M -M N S -S
| /O:20 M -M N S -S
| /O:21 M -M N S -S
| /O:22 M -M N S -S
| /O:23 M -M N S -S
| /O:24 M -M N S -S
| /O:25 M -M N S -S
| /O:26 M -M N S -S
| /O:27 M -M N S -S
| /O:28 M -M N S -S
| /O:29 M -M N S -S
| /O:30 M -M N S -S
| /O:31 M -M N S -S
| /O:32 M -M N S -S
| /O:33 M -M N S -S
| /O:34 M -M N S -S
| /O:35 M -M N S -S
| /O:36 M -M N S -S
>     M=1.797693134862e+308    N=2.225073858507e-308    S=5e-324
>     1.1111111111111111111111111111111111111111111111111111e+1111111111    -1.1111111111111111111111111111111111111111111111111111e+1111111111    1e-1111111110    1e-10000110010    -1e-10000110010
>     1.0020200012020012100112000100111021e+212221    -1.0020200012020012100112000100111021e+212221    1.02002100002110201011001212212202e-212220    2e-221010    -2e-221010
>     3.33333333333333333333333332e+13333    -3.33333333333333333333333332e+13333    1e-13333    1e-20121    -1e-20121
>     1.00230002332332434003303e+3231    -1.00230002332332434003303e+3231    3.42440101322233302231e-3231    2e-3323    -2e-3323
>     1.14012204513524143033e+1500    -1.14012204513524143033e+1500    3.04333450140240225052e-1500    3e-1532    -3e-1532
>     4.232622400360545131e+1030    -4.232622400360545131e+1030    6.300034234640101613e-1031    2e-1055    -2e-1055
>     `2e+525    -`2e+525    `2e-525    `1e-546    -`1e-546
>     1.0660520531501e+388    -1.0660520531501e+388    3.62302421131786e-388    2e-416    -2e-416
>     1.797693134862e+308    -1.797693134862e+308    2.225073858507e-308    5e-324    -5e-324
>     1.00769640898e+24A    -1.00769640898e+24A    3.A8274780848e-24A    4e-263    -4e-263
>     4.A617B880B3e+1B9    -4.A617B880B3e+1B9    9.A16960AAA1e-1BA    3e-210    -3e-210
>     6.530416003e+183    -6.530416003e+183    8.17781727Be-184    7e-195    -7e-195
>     C.529B3961e+152    -C.529B3961e+152    4.75356144e-153    Be-163    -Be-163
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
>     0b10+1.797693134862e+308    0b10-1.797693134862e+308    0b10+2.225073858507e-308    0b10+5e-324    0b10-5e-324
status 0

### read at the ends of the exponent range in the bases with an exponent
# One power more overflows and is reported; one less than the smallest
# subnormal is 0 without a report. After a sexagesimal body the exponent is
# decimal.
$ /I:2 1e1111111111 1e10000000000 1e-10000110010 1e-10000110011 /I:8 1e525 1e526 1e-546 1e-547 /I:14 1e152 1e153 1e-162 1e-163 /I:60 1:0:0e308 1:0:0e309 1:0:0e-323 1:0:0e-324
>     8.988465674312e+307
> ?OVERFLOW error exp(709.783)=1.79769e+308  from  (no operation)
>     5e-324    0    8.988465674312e+307
> ?OVERFLOW error exp(711.169)=1.79769e+308  from  (no operation)
>     5e-324    0    1.453160424602e+307
> ?OVERFLOW error exp(709.906)=1.79769e+308  from  (no operation)
>     5e-324    0    1e+308
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  (no operation)
>     1e-323    0
status 1

### the longest texts of the writer
# 71 binary digits with base and sign, and the longest exponent of base 2.
$ /O:2 /F:71 /B '-1/3/2^18' '-2^-71' '0-2^-72' '-1.7976931348623157e308'
>     0b02-0.00000000000000000001010101010101010101010101010101010101010101010101011    0b02-0.00000000000000000000000000000000000000000000000000000000000000000000001    0b02-1e-1001000    0b02-1.1111111111111111111111111111111111111111111111111111e+1111111111
status 0

### the longest texts without an exponent fill a console line
$ /O:16 2^-612 2^-616 2^616 -2^620
>     #0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001    0b10+3.677245887913e-186    #10000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000    0b10+4.351082437155e+186
status 0

### an overflow leaves the largest double, which whole-number operations take or report
# The failed assignment still stores the substitute, and I-I is 0. INT and
# ROUND work in double precision and keep it; GCD reports it.
$ I=1e308*10 N=I-I 'INT(I)' 'INT(N)' 'FRAC(N)' 'ROUND(I)' 'ROUND(-I)' 'ROUND(N)' 'GCD(I,N)' 'LCM(N,2)' 'N%3' 'N>>1' '1<<N' '~N' 'N!' 'PERM(N,1)'
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10
>     N=0    1.797693134862e+308    0    0    1.797693134862e+308    -1.797693134862e+308    0
> ?GCD() argument 1.79769e+308 is outside the integer range -2^63..2^63.
>     0    0    0    1    2147483647    1
> ?Permutations of 0 taken 1 at a time is not defined.
status 1

### FACTOR and PRIMES refuse the largest double that an overflow leaves
$ I=1e308*10 N=I-I 'FACTOR(I)' 'FACTOR(-I)' 'FACTOR(N)' 'PRIMES(0,I)' 'PRIMES(N,1)' 'PRIMES(0,N)'
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10
>     N=0
> ?Cannot FACTOR any integer greater than 2147483647.
> ?Cannot FACTOR any integer greater than 2147483647.
> ?Zero has no prime factors.
> ?Primes(min=>0,max<=2147483647): Arguments out of range.
>   1
>
>      2 primes were calculated.
>      1 primes between 0 and 1.
>     1
>
>
>      2 primes were calculated.
>      0 primes between 0 and 0.
>     0
status 1

### the largest double that an overflow leaves, in the elementary functions
# Each failure of the table is reported with its substitute.
$ /R I=1e308*10 N=I-I 'SIN(I)' 'EXP(-I)' 'LOG(-I)' 'SQRT(N)' 'ACOS(N)' 'ATAN(I)' 'TANH(-I)'
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10
>     N=0    0.004961954789
> ?UNDERFLOW error exp(-1.79769e+308)=0  from  EXP(-1.79769e+308)
> ?DOMAIN error log(-1.79769e+308)=-1.79769e+308  from  LOG(-1.79769e+308)
>     0    1.570796326795    1.570796326795    -1
status 1

### the largest double that an overflow leaves, in strings and in the variable list
$ I=1e308*10 N=I-I '"[{I}{N}]"' /V
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10
>     N=0[1.797693134862e+3080]
> ;Pi=3.14159265359
> AnyLog(@1,@2)='log(@1)/log(@2)'\t;0
> CalExit='/S:Q'\t;0
> CalPrompt="Qiro>"
> CalVer="QIRO V4.0 beta  Buffer=4kb  "
> CalEPrefix=0
> CalESuffix=0
> CalOPrefix=0
> CalOSuffix=0
> I=1.7976931348623157e+308
> N=0
status 1
