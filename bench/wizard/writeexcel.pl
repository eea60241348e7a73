#!/usr/bin/perl
# The same 16,000 rows of 20 cells and the caption row as qv_wizard_bench --spreadsheet, written
# with Spreadsheet::WriteExcel (Debian libspreadsheet-writeexcel-perl), for the comparison.
use strict;
use warnings;
use utf8;
use Spreadsheet::WriteExcel;

my $book = Spreadsheet::WriteExcel->new($ARGV[0]) or die "cannot create $ARGV[0]";
my $sheet = $book->add_worksheet();
my $left = $book->add_format(align => 'left');
my $right = $book->add_format(align => 'right');
my $bold = $book->add_format(bold => 1, align => 'left');
for my $j (0 .. 19) {
    $sheet->write_string(0, $j, 'Kolumna ' . ($j + 1), $bold);
}
for my $i (0 .. 15999) {
    for my $j (0 .. 19) {
        if ($j % 2 == 0) {
            $sheet->write_string($i + 1, $j, "Łódź $i", $left);
        } else {
            my $n = $i * 20 + $j;
            1 while $n =~ s/^(\d+)(\d{3})/$1 $2/;
            $sheet->write_string($i + 1, $j, sprintf('%16s', "$n,25"), $right);
        }
    }
}
$book->close();
