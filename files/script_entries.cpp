/*
 * Keeps each entry as a line index, an offset and a length. Only the last held line is compared on
 * append, so entries that share a line must be added one after another.
 */
#include "files/script_entries.h"

#include "files/memory_budget.h"

QString ScriptEntries::at(qsizetype i) const
{
    const Entry& e = entries_[static_cast<size_t>(i)];
    return lines_[e.line].mid(e.begin, e.length);
}

QStringList ScriptEntries::toList() const
{
    QStringList list;
    for (qsizetype i = 0; i < size(); ++i) list.append(at(i));
    return list;
}

void ScriptEntries::append(const QString& entry) { append(entry, 0, -1); }

void ScriptEntries::append(const QString& line, qsizetype begin, qsizetype length)
{
    requireMemoryFor(size() + 1, sizeof(Entry));
    // Compares buffer addresses, not text: copies of a QString share their data until one is
    // changed.
    if (lines_.isEmpty() || lines_.constLast().constData() != line.constData()) lines_.append(line);
    entries_.push_back({lines_.size() - 1, begin, length});
}
