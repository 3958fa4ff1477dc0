# FACTOR: the prime factorisation in front of the value.

### the text and the value
$ 'FACTOR(12)' 'FACTOR(-12)' 'FACTOR(360)' 'FACTOR(97)' 'FACTOR(1)' 'FACTOR(-1)' 'FACTOR(12.9)'
>     1*2^2*3=12    -1*2^2*3=-12    1*2^3*3^2*5=360    1*97=97    1=1    -1=-1    1*2^2*3=12
status 0

### an assignment shows the name, the text and the value
$ 'X=FACTOR(-12)' X
>     X=-1*2^2*3=-12    -12
status 0

### repeated and many factors
$ 'FACTOR(1024)' 'FACTOR(223092870)' 'FACTOR(2147395600)'
>     1*2^10=1024    1*2*3*5*7*11*13*17*19*23=223092870    1*2^4*5^2*7^2*331^2=2147395600
status 0

### the limit is prime
$ 'FACTOR(2147483647)' 'FACTOR(-2147483647)' 'FACTOR(2147483646)'
>     1*2147483647=2147483647    -1*2147483647=-2147483647    1*2*3^2*7*11*31*151*331=2147483646
status 0

### beyond the limit, either way, is reported
$ 'FACTOR(2147483648)' 'FACTOR(2147483647.5)' 'FACTOR(-2147483648)'
> ?Cannot FACTOR any integer greater than 2147483647.
> ?Cannot FACTOR any integer greater than 2147483647.
> ?Cannot FACTOR any integer greater than 2147483647.
status 1

### nothing between -1 and 1 has prime factors
$ 'FACTOR(0.5)' 'FACTOR(-0.5)' 'FACTOR(0)'
> ?Zero has no prime factors.
> ?Zero has no prime factors.
> ?Zero has no prime factors.
status 1

### FACTOR inside an expression: the text of the statement's last call shows
$ 'FACTOR(12)+1' 'FACTOR(12)+FACTOR(10)'
>     1*2^2*3=13    1*2*5=22
status 0

### the text is decimal whatever the output base
$ /O:16 'FACTOR(255)' /O:2 'FACTOR(10)'
>     1*3*5*17=#FF    1*2*5=1010
status 0

### the trace prints the value without "="
$ /D:1 'FACTOR(20)'
>  eval(FACTOR(20))
> operate(FACTOR,20)20
>     1*2^2*5=20
status 0

