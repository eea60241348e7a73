#pragma once
// Day numbers of the system: 36163 is 1 January 1900, one per day.

namespace qv::db::demo {

// The day number of a date of the Gregorian calendar.
int dayNumber(int year, int month, int day);
// 0 = Monday … 6 = Sunday.
int weekday(int dayNumber);
// The year and month of a day number.
void yearMonth(int dayNumber, int& year, int& month);

}  // namespace qv::db::demo
