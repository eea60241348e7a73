select case when 1 != 2 then 1 else 0 end, case when 2 !< 2 then 1 else 0 end, nazwa_x = ltrim(rtrim(nazwa)), charindex('ż', 'Żabka'), str(123.456, 8, 2) from kontrahent -- komentarz
order by nazwa_x