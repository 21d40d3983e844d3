#pragma once
// A sheet of about a million triangles for the view benchmarks, written once per process
// as an OFF file and as a binary STL file.
#include <QDataStream>
#include <QtGlobal>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

// 708 by default: 2 x 707 x 707 = 999 698 triangles; TALVEX_BENCH_SHEET_SIDE=1001 gives the
// sheet of two million (for the ratio of the two sizes in one run of each).
inline const int kSide = [] {
    const int side = qEnvironmentVariableIntValue("TALVEX_BENCH_SHEET_SIDE");
    return side >= 2 ? side : 708;
}();

struct SheetFiles {
    QTemporaryDir dir;
    QString off, stl;
};

inline double heightAt(int i, int j) { return 0.1 * ((i * 7 + j * 13) % 17) / 17.0; }

inline const SheetFiles& sheetFiles()
{
    static SheetFiles* files = [] {
        auto* f = new SheetFiles;
        f->off = f->dir.filePath("sheet.off");
        f->stl = f->dir.filePath("sheet.stl");
        const int cells = kSide - 1;
        QFile off(f->off);
        if (off.open(QIODevice::WriteOnly)) {
            QTextStream out(&off);
            out << "OFF\n" << kSide * kSide << ' ' << 2 * cells * cells << " 0\n";
            for (int j = 0; j < kSide; ++j)
                for (int i = 0; i < kSide; ++i) out << i << ' ' << j << ' ' << heightAt(i, j) << '\n';
            for (int j = 0; j < cells; ++j)
                for (int i = 0; i < cells; ++i) {
                    const int v = i + kSide * j;
                    out << "3 " << v << ' ' << v + 1 << ' ' << v + kSide + 1 << '\n';
                    out << "3 " << v << ' ' << v + kSide + 1 << ' ' << v + kSide << '\n';
                }
        }
        QFile stl(f->stl);
        if (stl.open(QIODevice::WriteOnly)) {
            QDataStream out(&stl);
            out.setByteOrder(QDataStream::LittleEndian);
            out.setFloatingPointPrecision(QDataStream::SinglePrecision);
            out.writeRawData(QByteArray(80, ' ').constData(), 80);
            out << quint32(2 * cells * cells);
            const auto corner = [&](int i, int j) { out << float(i) << float(j) << float(heightAt(i, j)); };
            for (int j = 0; j < cells; ++j)
                for (int i = 0; i < cells; ++i) {
                    out << 0.0f << 0.0f << 1.0f;
                    corner(i, j), corner(i + 1, j), corner(i + 1, j + 1);
                    out << quint16(0);
                    out << 0.0f << 0.0f << 1.0f;
                    corner(i, j), corner(i + 1, j + 1), corner(i, j + 1);
                    out << quint16(0);
                }
        }
        return f;
    }();
    return *files;
}
