#pragma once
// Where data-asset problems go. Each problem names the file, the field path ("levels[3].reward", empty for the
// file as a whole), what is wrong and, for problems found in a file's text, the line and column. With no
// collector installed, every problem is logged as one line "file: field: message (line L, column C)". An
// AssetProblems collector gathers them instead while it lives (the data-check tool uses one to list every
// problem at the end); it can log them as well. Collectors nest: the innermost one receives. Main thread only.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

struct AssetProblem {
    LogLevel level = LogLevel::Error;  // Error: a value was rejected and its default kept; Warning: ignored data
    std::string file;                  // as shown to people: asset root plus relative path
    std::string field;                 // "levels[3].reward"; empty for the whole file
    std::string message;               // "expected an integer, found a string"
    std::size_t line = 0;              // where the field's value stands in the file, from 1; 0: not placed
    std::size_t column = 0;

    // "file: field: message (line L, column C)" (the field part left out when empty, the position when not
    // placed): the logged line.
    std::string Text() const;
};

class AssetProblems {
public:
    // alsoLog: log each problem as well as collecting it.
    explicit AssetProblems(bool alsoLog = false);
    ~AssetProblems();
    AssetProblems(const AssetProblems&) = delete;
    AssetProblems& operator=(const AssetProblems&) = delete;

    const std::vector<AssetProblem>& Items() const { return _items; }
    std::size_t ErrorCount() const;
    std::size_t WarningCount() const;
    bool Empty() const { return _items.empty(); }
    void Clear() { _items.clear(); }

    // Reports one problem to the innermost collector, or to the log when there is none.
    static void Report(AssetProblem problem);

private:
    std::vector<AssetProblem> _items;
    bool _alsoLog;
    AssetProblems* _outer;
};

}  // namespace engine
