/*
 * Turns a task file that did not read into one line of reason text. A task with too many
 * capacities gets its own wording with just the line number. Any other fault converts the bad line
 * again to learn how the number failed, and phrases the fault around that line.
 */
#include "TaskFileReason.h"

#include "IntegerParse.h"
#include "LineText.h"
#include "TextEncoding.h"

namespace litrion {

namespace {

// Names the kind of digit the failed number's base expects. Any base other than 16, 8 or 2 falls
// back to plain digits.
std::string baseDigits(unsigned base)
{
    switch (base) {
    case 16: return "шестнадцатеричных цифр";
    case 8: return "восьмеричных цифр";
    case 2: return "двоичных цифр";
    default: return "цифр";
    }
}

// What is wrong with a capacity line that does not convert.
std::string capacityProblem(const std::string& line)
{
    const IntConversion number = convertInt(line);
    const std::size_t first = line.find_first_not_of(" \t");
    switch (number.Why) {
    case IntConversion::Failure::NoDigits:
        // The three NoDigits cases are told apart by the first non-blank character: there is none,
        // it sits where digits should start, or it comes before them and the prefix up to
        // DigitsStart is quoted.
        if (first == std::string::npos)
            return "в строке одни пробелы";
        if (first == number.DigitsStart)
            return "это не число";
        return "после " + quotedLine(std::string_view(line).substr(first, number.DigitsStart - first)) + " нет "
            + baseDigits(number.Base);
    case IntConversion::Failure::AfterDigits:
        return "после числа стоят лишние символы";
    case IntConversion::Failure::OutOfRange:
        return number.Base == 10 ? "число вне пределов от -2147483648 до 2147483647" : "число не умещается в 32 бита";
    case IntConversion::Failure::None:
        break;
    }
    return {};
}

} // namespace

std::string taskFileReason(const TaskFile& task)
{
    if (task.ok())
        return {};
    // Checked before the line's text, since this fault is reported without quoting the line.
    if (task.ExtraCapacity)
        return "строка " + std::to_string(task.BadLine) + ": больше трёх вместимостей";
    return lineFaultText(task.BadLine, task.BadText, capacityProblem(task.BadText));
}

} // namespace litrion
