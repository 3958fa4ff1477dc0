# PRIMES(min,max): the columns and the counts. Standard output is a pipe here,
# so there is no progress line (tests/terminal/pty_test.py shows it).

### the layout of 0 to 30
$ 'PRIMES(0,30)'
>   01  02  03  05  07  11  13  17  19  23  29
>
>     11 primes were calculated.
>     11 primes between 0 and 30.
>     11
status 0

### 1 counts as a prime, and the computed count includes 1 and 2 whatever min is
$ 'PRIMES(0,10)' 'PRIMES(2,10)'
>   01  02  03  05  07
>
>      5 primes were calculated.
>      5 primes between 0 and 10.
>     5
>   02  03  05  07
>
>      5 primes were calculated.
>      4 primes between 2 and 10.
>     4
status 0

### a result before the listing keeps its line
$ 2+2 'FACTOR(2147483647)' 'PRIMES(2147483000,2147483100)' 3+3
>     4    1*2147483647=2147483647
>   2147483029  2147483033  2147483053  2147483059  2147483069  2147483077
>
> 105097545 primes were calculated.
>      6 primes between 2147483000 and 2147483100.
>     6    6
status 0

### nothing and one entry
$ 'PRIMES(0,0)' 'PRIMES(0,1)'
>
>
>      2 primes were calculated.
>      0 primes between 0 and 0.
>     0
>   1
>
>      2 primes were calculated.
>      1 primes between 0 and 1.
>     1
status 0

### arguments out of range
$ 'PRIMES(5,3)' 'PRIMES(-1,10)' 'PRIMES(0,2147483648)'
> ?Primes(min=>0,max<=2147483647): Arguments out of range.
> ?Primes(min=>0,max<=2147483647): Arguments out of range.
> ?Primes(min=>0,max<=2147483647): Arguments out of range.
status 1

### the limit in the message is written in the output base
$ /O:16 'PRIMES(-1,10)'
> ?Primes(min=>0,max<=#7FFFFFFF): Arguments out of range.
status 1

### /M sets the number of columns
$ /M:3 'PRIMES(0,30)'
>   01  02  03
>   05  07  11
>   13  17  19
>   23  29
>
>     11 primes were calculated.
>     11 primes between 0 and 30.
>     11
status 0

### in another base each entry shows both, the second right-aligned in its width
$ /O:16 'PRIMES(0,255)'
>   001= #1  002= #2  003= #3  005= #5  007= #7  011= #B  013= #D  017=#11
>   019=#13  023=#17  029=#1D  031=#1F  037=#25  041=#29  043=#2B  047=#2F
>   053=#35  059=#3B  061=#3D  067=#43  071=#47  073=#49  079=#4F  083=#53
>   089=#59  097=#61  101=#65  103=#67  107=#6B  109=#6D  113=#71  127=#7F
>   131=#83  137=#89  139=#8B  149=#95  151=#97  157=#9D  163=#A3  167=#A7
>   173=#AD  179=#B3  181=#B5  191=#BF  193=#C1  197=#C5  199=#C7  211=#D3
>   223=#DF  227=#E3  229=#E5  233=#E9  239=#EF  241=#F1  251=#FB
>
>     55 primes were calculated.
>     55 primes between 0 and 255.
>     #37
status 0

### fractional bounds: the listing runs between the whole numbers, the width is that of the written max
$ 'PRIMES(10.7,20.2)'
>   0011  0013  0017  0019
>
>      9 primes were calculated.
>      4 primes between 11 and 20.
>     4
status 0

### entries are zero-filled up to nine digits
$ 'PRIMES(99980,100000)'
>   099989  099991
>
>   9593 primes were calculated.
>      2 primes between 99980 and 100000.
>     2
status 0

### ten-digit entries are blank-filled; the limit is a prime
$ 'PRIMES(2147483600,2147483647)'
>   2147483629  2147483647
>
> 105097566 primes were calculated.
>      2 primes between 2147483600 and 2147483647.
>     2
status 0

### sexagesimal entries
$ /O:60 'PRIMES(0,20)'
>   01= :+1:0:0  02= :+2:0:0  03= :+3:0:0  05= :+5:0:0  07= :+7:0:0  11=:+11:0:0
>   13=:+13:0:0  17=:+17:0:0  19=:+19:0:0
>
>      9 primes were calculated.
>      9 primes between 0 and 20.
>     :+9:0:0
status 0

### the value is the count, usable in an expression
$ 'PRIMES(0,20)*2'
>   01  02  03  05  07  11  13  17  19
>
>      9 primes were calculated.
>      9 primes between 0 and 20.
>     18
status 0

### the traces
$ /D:1 'PRIMES(0,10)'
>  eval(PRIMES(0,10))
> operate(PRIMES,0,10) primes(0,10)
> format10=  %02.0lf, formatB==%-1s, /M:0, cm(col_max):19
>   01  02  03  05  07
>
>      5 primes were calculated.
>      5 primes between 0 and 10.
> =5
>     5
status 0

