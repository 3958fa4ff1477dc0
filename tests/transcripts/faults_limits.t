# The limits of numbers: the largest and smallest doubles written in every
# base, read at the ends of the exponent range, the longest texts of the
# writer, and the largest double that an overflow leaves behind in
# whole-number operations, FACTOR, PRIMES, the functions and strings.

### the largest, the smallest normal and the smallest double in every base
# Written as the number writer's steps give them; in base 16 the exponent is
# in base 16 too, and in base 32 the digits run out before the fraction.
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
>     M=1.797693134862e+308    N=2.225073858507e-308    S=4.940656458412e-324
>     1.1111111111111111111111111111111111111111111111111111e+1111111111    -1.1111111111111111111111111111111111111111111111111111e+1111111111    1e-1111111110    1e-10000110010    -1e-10000110010
>     1.0020200012020012100112000100112011202101002121e+212221    -1.0020200012020012100112000100112011202101002121e+212221    1.020021000021102010110012122122121022011112002e-212220    1.112001110121122211101022212012211202200022102e-221010    -1.112001110121122211101022212012211202200022102e-221010
>     3.33333333333333333333333332e+13333    -3.33333333333333333333333332e+13333    1e-13333    1e-20121    -1e-20121
>     1.002300023323324340033140142e+3231    -1.002300023323324340033140142e+3231    3.424401013222333022304031311e-3231    2.01412240112421134040440201e-3323    -2.01412240112421134040440201e-3323
>     1.1401220451352414303532e+1500    -1.1401220451352414303532e+1500    3.0433345014024022505422e-1500    2.3122510233300412421453e-1532    -2.3122510233300412421453e-1532
>     4.232622400360545133e+1030    -4.232622400360545133e+1030    6.300034234640101632e-1031    2.216211614456466351e-1055    -2.216211614456466351e-1055
>     `2e+525    -`2e+525    `2e-525    `1e-546    -`1e-546
>     1.06605205315011e+388    -1.06605205315011e+388    3.62302421131786e-388    1.46141758433877e-416    -1.46141758433877e-416
>     1.797693134862e+308    -1.797693134862e+308    2.225073858507e-308    4.940656458412e-324    -4.940656458412e-324
>     1.00769640898e+24A    -1.00769640898e+24A    3.A8274780848e-24A    3.76408696198e-263    -3.76408696198e-263
>     4.A617B880B3e+1B9    -4.A617B880B3e+1B9    9.A16960AAA1e-1BA    2.981685274Ae-210    -2.981685274Ae-210
>     6.530416003e+183    -6.530416003e+183    8.17781727Be-184    7.140282AB6e-195    -7.140282AB6e-195
>     C.529B3961e+152    -C.529B3961e+152    4.75356144e-153    B.25209DBe-163    -B.25209DBe-163
>     1.4ABD716e+127    -1.4ABD716e+127    3.098EE93e-127    1.4AC9EEDe-135    -1.4AC9EEDe-135
>     #10e+FF    -#10e+FF    #4e-100    #4e-10D    -#4e-10D
>     4.6AD1B48e+EC    -4.6AD1B48e+EC    F.8558C2Be-ED    2.011A13Fe-F8    -2.011A13Fe-F8
>     5.2H011D7e+DB    -5.2H011D7e+DB    D.GHE2E8De-DC    3.A88A144e-E6    -3.A88A144e-E6
>     1.3B2EC95e+CD    -1.3B2EC95e+CD    3.6HD62AIe-CD    1.C7I86HFe-D6    -1.C7I86HFe-D6
>     G.5BED2F3e+BG    -G.5BED2F3e+BG    4.I5DD0H5e-BH    4.97FB36Fe-C9    -4.97FB36Fe-C9
>     1.ACHA264e+B2    -1.ACHA264e+B2    2.DGI4GAHe-B2    4.730GBHKe-BE    -4.730GBHKe-BE
>     6.K3IJ4F4e+A9    -6.K3IJ4F4e+A9    C.FJBDA36e-AA    1.E6JKJ46e-AL    -1.E6JKJ46e-AL
>     3.4A4C4A8e+9J    -3.4A4C4A8e+9J    1.5IF48CHe-9J    6.24BMM63e-A8    -6.24BMM63e-A8
>     2.MADBJ47e+97    -2.MADBJ47e+97    1.8H047MFe-97    B.15HIF25e-9J    -B.15HIF25e-9J
>     5.2F0DHIFe+8K    -5.2F0DHIFe+8K    J.EK58CDIe-8L    A.97E17M7e-97    -A.97E17M7e-97
>     G.18AA976e+89    -G.18AA976e+89    6.CC1KMF1e-8A    5.77HAJAFe-8L    -5.77HAJAFe-8L
>     3.6I5659Ee+7Q    -3.6I5659Ee+7Q    1.6707B3Ce-7Q    1.E1CGHMAe-8A    -1.E1CGHMAe-8A
>     1.0IA4IKFe+7H    -1.0IA4IKFe+7H    3.PC6B7E3e-7H    7.5EO6R7Fe-80    -7.5EO6R7Fe-80
>     E.4KG2KGFe+77    -E.4KG2KGFe+77    8.5FBCBOMe-78    M.5E1H0De-7J    -M.5E1H0De-7J
>     A.9E17IR7e+6S    -A.9E17IR7e+6S    B.ITHA68Ne-6T    1.FMLHT12e-79    -1.FMLHT12e-79
>     A.PCG9GUIe+6K    -A.PCG9GUIe+6K    B.E8PODCTe-6L    2.2KE042Ee-70    -2.2KE042Ee-70
>     Ge+6C    -Ge+6C    8e-6D    2e-6N    -2e-6N
>     W.NW5KDHGe+64    -W.NW5KDHGe+64    4.13D9216e-65    1.C8P60W6e-6F    -1.C8P60W6e-6F
>     2.MX7IFCKe+5V    -2.MX7IFCKe+5V    1.GS2RV5Ee-5V    N.A492461e-68    -N.A492461e-68
>     9.N8UYSUKe+5O    -9.N8UYSUKe+5O    E.H0J51EGe-5P    8.UJHWKPPe-60    -8.UJHWKPPe-60
>     1.A1E4VNGe+5I    -1.A1E4VNGe+5I    3.4LMUA2Oe-5I    2.JEV2LI4e-5S    -2.JEV2LI4e-5S
status 0

### read at the ends of the exponent range in the bases with an exponent
# One power more overflows and is reported; one less than the smallest
# subnormal is 0 without a report. After a sexagesimal body the exponent is
# decimal.
$ /I:2 1e1111111111 1e10000000000 1e-10000110010 1e-10000110011 /I:8 1e525 1e526 1e-546 1e-547 /I:14 1e152 1e153 1e-162 1e-163 /I:60 1:0:0e308 1:0:0e309 1:0:0e-323 1:0:0e-324
>     8.988465674312e+307
> ?OVERFLOW error exp(709.783)=1.79769e+308  from  (no operation)
>     4.940656458412e-324    0    8.988465674312e+307
> ?OVERFLOW error exp(711.169)=1.79769e+308  from  (no operation)
>     4.940656458412e-324    0    1.453160424602e+307
> ?OVERFLOW error exp(709.906)=1.79769e+308  from  (no operation)
>     4.940656458412e-324    0    1e+308
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  (no operation)
>     9.881312916825e-324    0
status 1

### the longest texts of the writer
# 71 binary digits with base and sign, and the longest exponent of base 2.
$ /O:2 /F:71 /B '-1/3/2^18' '-2^-71' '0-2^-72' '-1.7976931348623157e308'
>     0b02-0.00000000000000000001010101010101010101010101010101010101010101010101011    0b02-0.00000000000000000000000000000000000000000000000000000000000000000000001    0b02-1e-1001000    0b02-1.1111111111111111111111111111111111111111111111111111e+1111111111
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
>      2 primes were calculated.
>      0 primes between 0 and 0.
>     0
status 1

### the largest double that an overflow leaves, in the elementary functions
# Each failure of the table is reported with its substitute.
$ /R I=1e308*10 N=I-I 'SIN(I)' 'EXP(-I)' 'LOG(-I)' 'SQRT(N)' 'ACOS(N)' 'ATAN(I)' 'TANH(-I)'
> ?OVERFLOW error exp(711.499)=1.79769e+308  from  1e+308*10
>     N=0
> ?TOTAL-LOSS of SIGNIFICANCE error sin(1.79769e+308)=0  from  SIN(1.79769e+308)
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
> I=2e+308
> N=0
status 1
