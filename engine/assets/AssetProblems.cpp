/*
 * Keeps the live collectors as a linked stack, with g_current at the innermost one and _outer
 * leading outwards. Construction pushes a collector and destruction unlinks it, while Report looks
 * at the top alone and passes nothing on to outer collectors.
 */
#include "engine/assets/AssetProblems.h"

#include <algorithm>

namespace engine {

namespace {
AssetProblems* g_current = nullptr;
}

std::string AssetProblem::Text() const {
    std::string text = file;
    if (!field.empty()) text += ": " + field;
    text += ": " + message;
    if (line > 0) text += " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")";
    return text;
}

AssetProblems::AssetProblems(bool alsoLog) : _alsoLog(alsoLog), _outer(g_current) {
    g_current = this;
}

AssetProblems::~AssetProblems() {
    // Collectors are scoped, so the innermost is normally this one; unlink it wherever it sits.
    if (g_current == this) {
        g_current = _outer;
        return;
    }
    // Reached when an outer collector dies before an inner one. The inner one takes over its
    // _outer link; otherwise its own destructor would later make g_current point at a destroyed
    // object.
    for (AssetProblems* c = g_current; c; c = c->_outer) {
        if (c->_outer == this) {
            c->_outer = _outer;
            break;
        }
    }
}

std::size_t AssetProblems::ErrorCount() const {
    return static_cast<std::size_t>(
        std::count_if(_items.begin(), _items.end(), [](const AssetProblem& p) { return p.level == LogLevel::Error; }));
}

std::size_t AssetProblems::WarningCount() const {
    return static_cast<std::size_t>(std::count_if(_items.begin(), _items.end(),
                                                  [](const AssetProblem& p) { return p.level == LogLevel::Warning; }));
}

void AssetProblems::Report(AssetProblem problem) {
    // Logging comes before the move below, which empties the strings that Text() reads.
    if (!g_current || g_current->_alsoLog) Log::Write(problem.level, problem.Text());
    if (g_current) g_current->_items.push_back(std::move(problem));
}

}  // namespace engine
