/*
 * Converts date-times to and from a floating count of days counted from the day kEpoch holds, with
 * the time of day as the fraction. Encode checks each part and returns nothing on any value out of
 * range, and Decode splits a value back into its parts. Parse first tries the fixed written form
 * and then falls back to scanning digit runs, while Format writes that fixed form. TotalMs,
 * DayNumber and TimeOfDayMs round to whole milliseconds and floor the day, so values before the
 * epoch still give a time between 0 and a day.
 */
#include "KivDateTime.h"

#include <cmath>
#include <cstdio>

namespace kivdatetime {
namespace {

// Days since 1 January 1970 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are shifted to start in March, so the leap day falls at the end of a year; 400-year
    // eras of 146097 days keep the arithmetic in unsigned ranges.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // Month-of-year counted from March: March gives 0 and February gives 11, and the 153/5 step
    // yields the days before each month.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil: it finds the era, the year within the era, the day within the
// March-based year, and then the month and day.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the next civil year of the March-based count, hence the added
    // one.
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

// Day number of the epoch, which Encode subtracts and Decode adds back.
const std::int64_t kEpoch = DaysFromCivil(1899, 12, 30);

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // Rounds toward negative infinity: FloorDiv(-1, 86400000) is -1, where plain division gives 0.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

} // namespace

std::optional<double> Encode(const TDateTimeParts& p) {
    // Each part is checked against its calendar range, including the month's length in leap years,
    // so 29-02-2023 is rejected.
    if (p.year < 1 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
        p.day > DaysInMonth(p.year, p.month) || p.hour < 0 || p.hour > 23 || p.minute < 0 ||
        p.minute > 59 || p.second < 0 || p.second > 59 || p.millisecond < 0 ||
        p.millisecond > 999) {
        return std::nullopt;
    }
    const auto days = static_cast<double>(DaysFromCivil(p.year, p.month, p.day) - kEpoch);
    // For example, 06:00:00.000 is 21600000 ms, which becomes 0.25 of a day.
    const std::int64_t ms = ((p.hour * 60LL + p.minute) * 60 + p.second) * 1000 + p.millisecond;
    return days + static_cast<double>(ms) / kMsPerDay;
}

TDateTimeParts Decode(double value) {
    // Day and time come from the same rounded millisecond count, so a value that rounds up to
    // midnight moves to the next day rather than showing 24:00.
    const std::int64_t days = DayNumber(value);
    std::int64_t ms = TimeOfDayMs(value);
    TDateTimeParts p;
    CivilFromDays(days + kEpoch, p.year, p.month, p.day);
    p.millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    p.second = static_cast<int>(ms % 60);
    ms /= 60;
    p.minute = static_cast<int>(ms % 60);
    p.hour = static_cast<int>(ms / 60);
    return p;
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Up to six runs of digits, separated by anything else; -1 for a number that is not there.
void ScanNumbers(std::string_view text, int (&numbers)[6]) {
    std::size_t pos = 0;
    for (int& n : numbers) {
        while (pos < text.size() && !IsDigit(text[pos])) {
            ++pos;
        }
        if (pos == text.size()) {
            break;
        }
        long long v = 0;
        while (pos < text.size() && IsDigit(text[pos])) {
            // Once v passes 100000 it stops growing, so any longer digit run stays out of range
            // for Encode without overflowing.
            v = v < 100000 ? v * 10 + (text[pos] - '0') : v; // stays out of range, no overflow
            ++pos;
        }
        // Numbers not found keep the -1 the caller put in.
        n = static_cast<int>(v);
    }
}

// The six numbers of the form every written file has, "dd-mm-yyyy hh:mm:ss" with any
// separators, read from their places: what ScanNumbers reads from such a text, for less, as
// a load reads the times of every situation. False for any other form.
bool ReadWrittenForm(std::string_view text, int (&numbers)[6]) {
    static constexpr std::size_t kStart[6] = {0, 3, 6, 11, 14, 17};
    static constexpr std::size_t kLength[6] = {2, 2, 4, 2, 2, 2};
    // The fixed layout is exactly 19 characters, with non-digits at 2, 5, 10, 13 and 16;
    // "05-03-2024 14:30:00" gives 5, 3, 2024, 14, 30, 0.
    if (text.size() != 19) {
        return false;
    }
    for (std::size_t separator : {2, 5, 10, 13, 16}) {
        if (IsDigit(text[separator])) {
            return false;
        }
    }
    for (int i = 0; i < 6; ++i) {
        int v = 0;
        for (std::size_t k = kStart[i]; k < kStart[i] + kLength[i]; ++k) {
            if (!IsDigit(text[k])) {
                return false;
            }
            v = v * 10 + (text[k] - '0');
        }
        numbers[i] = v;
    }
    return true;
}

} // namespace

std::optional<double> Parse(std::string_view text) {
    int numbers[6] = {-1, -1, -1, -1, -1, -1};
    if (!ReadWrittenForm(text, numbers)) {
        ScanNumbers(text, numbers);
    }
    TDateTimeParts p;
    p.day = numbers[0];
    p.month = numbers[1];
    // A year below 100 is taken as 2000 plus that year, so "5-3-24" means the year 2024; a missing
    // year (-1) stays -1 and Encode rejects it.
    p.year = numbers[2] >= 0 && numbers[2] < 100 ? numbers[2] + 2000 : numbers[2];
    // The time parts are taken only when an hour was found; otherwise they keep TDateTimeParts'
    // defaults. An hour without minutes passes -1 to Encode, which rejects it.
    if (numbers[3] >= 0) {
        p.hour = numbers[3];
        p.minute = numbers[4];
        p.second = numbers[5];
    }
    return Encode(p);
}

std::string Format(double value) {
    const TDateTimeParts p = Decode(value);
    // Years outside 0 to 9999 cannot fit the four fixed places, so they go through snprintf with
    // its wider fields.
    if (p.year < 0 || p.year > 9999) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d %02d:%02d:%02d", p.day, p.month,
                      p.year, p.hour, p.minute, p.second);
        return buffer;
    }
    // Written for every date-time an edit sets: digit by digit rather than through printf.
    std::string text = "00-00-0000 00:00:00";
    // Writes from the last digit backward; put(6, 2024, 4) sets places 9, 8, 7 and 6 to '4', '2',
    // '0' and '2'.
    auto put = [&text](std::size_t at, int number, int digits) {
        for (int i = digits - 1; i >= 0; --i, number /= 10) {
            text[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + number % 10);
        }
    };
    put(0, p.day, 2);
    put(3, p.month, 2);
    put(6, p.year, 4);
    put(11, p.hour, 2);
    put(14, p.minute, 2);
    put(17, p.second, 2);
    return text;
}

std::int64_t TotalMs(double value) {
    // Rounds the value to the nearest millisecond.
    return std::llround(value * kMsPerDay);
}

std::int64_t DayNumber(double value) {
    return FloorDiv(TotalMs(value), kMsPerDay);
}

std::int64_t TimeOfDayMs(double value) {
    const std::int64_t total = TotalMs(value);
    // The remainder after the floored day is never negative: -0.25 lies in day -1, at 18:00 into
    // that day.
    return total - DayNumber(value) * kMsPerDay;
}

} // namespace kivdatetime
