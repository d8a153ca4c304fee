#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The rows of worked_examples.txt: a kind ("line", "total", "round") and its number texts, the
// expected result last. Lines starting with '#' are notes.
struct WorkedExample {
    std::string kind;
    std::vector<std::string> numbers;
};

inline std::vector<WorkedExample> workedExamples(const char* path) {
    std::vector<WorkedExample> rows;
    std::ifstream file(path);
    for (std::string text; std::getline(file, text);) {
        if (text.empty() || text.front() == '#')
            continue;
        std::istringstream fields(text);
        WorkedExample row;
        fields >> row.kind;
        for (std::string number; fields >> number;)
            row.numbers.push_back(number);
        rows.push_back(std::move(row));
    }
    return rows;
}
