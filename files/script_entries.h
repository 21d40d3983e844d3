#pragma once
// The surface files a scene script loads. A script line can give many entries that overlap
// (each one 20 characters further into the same line), so the entries hold the line once,
// shared, and their offsets in it: the storage grows with the script, not with the total
// length of the entries. An entry becomes a string of its own only when it is asked for.
#include <QString>
#include <QStringList>

#include <vector>

class ScriptEntries {
public:
    qsizetype size() const { return static_cast<qsizetype>(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    QString at(qsizetype i) const;
    QStringList toList() const;

    // An entry of its own text.
    void append(const QString& entry);
    // The `length` characters of `line` from `begin` (to its end for a negative length); a
    // line shared with the previous entry's is held once. The entries stay within the
    // memory budget of derived arrays (ERR_NO_MEMORY).
    void append(const QString& line, qsizetype begin, qsizetype length);

private:
    struct Entry {
        qsizetype line, begin, length;
    };
    QStringList lines_;
    std::vector<Entry> entries_;
};
