// The Russian translation file against the texts the sources actually use (found by
// lupdate), and the compiled translation as embedded in the program.
#include "model/section_test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <map>
#include <set>
#include <utility>

namespace {

using Key = std::pair<QString, QString>;  // context, source

// Reads the entries in document order: a context's name comes before its messages and each source
// before its translation, so the last name and source seen form the key. A multimap keeps repeated
// keys, which the tests count. A file that can't be opened gives an empty map, and malformed XML
// ends the loop with what was read so far, so callers must not take an empty result for a pass.
std::multimap<Key, QString> readTs(const QString& path)
{
    std::multimap<Key, QString> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return entries;
    QXmlStreamReader xml(&file);
    QString context, source;
    while (!xml.atEnd()) {
        // False is also returned at a closing tag, not just at the end of the document, so the
        // loop goes on and leaves stopping to atEnd().
        if (!xml.readNextStartElement()) continue;
        if (xml.name() == u"name")
            context = xml.readElementText();
        else if (xml.name() == u"source")
            source = xml.readElementText();
        else if (xml.name() == u"translation")
            entries.emplace(Key{context, source}, xml.readElementText());
    }
    return entries;
}

const QString kTsFile = QStringLiteral(TALVEX_SOURCE_DIR "/resources/ru_translate.ts");

}  // namespace

// The check runs from the sources to the Russian file: a text in the sources without an entry
// fails, but an entry whose text has left the sources goes unnoticed here.
TEST(Translation, EveryTextOfTheSourcesHasItsRussianEntry)
{
    QTemporaryDir dir;
    // lupdate writes to a new file in a temporary folder, so the result holds just the texts of
    // the present sources and the Russian file stays untouched.
    const QString found = dir.filePath("found.ts");
    QStringList args;
    for (const char* folder : {"geometry", "model", "files", "view", "panels", "app"}) {
        const QString path = QStringLiteral(TALVEX_SOURCE_DIR "/") + folder;
        if (QFileInfo::exists(path)) args << path;
    }
    args << "-silent" << "-no-obsolete" << "-ts" << found;
    QProcess lupdate;
    lupdate.start(TALVEX_LUPDATE, args);
    // -1 waits without a time limit. The call returns false if the program could not start, so the
    // exit code is read only after a real run.
    ASSERT_TRUE(lupdate.waitForFinished(-1));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    const auto sources = readTs(found);
    const auto ours = readTs(kTsFile);
    // With no texts found, the loop below would pass without checking anything.
    ASSERT_FALSE(sources.empty());
    // Keys that must have no entry at all. Adding one to the Russian file fails the test until the
    // key is taken out of this set.
    const std::set<Key> withoutEntry = {{"MainWindow", "Talvex v1.1.256"},
                                        {"Talvex", "Talvex v1.1.256"},
                                        {"GLWidget", "Talvex"},
                                        {"ObjectsControl", "v"}};
    // Keys that must have an entry with an empty translation, unlike those above, so that the
    // source text is shown.
    const std::set<Key> englishShown = {{"Talvex", "Commit #%1, commit time %2<br/>"},
                                        {"IntersectControl", "1;1;4"},
                                        {"IntersectControl", "1;0;0"},
                                        {"IJKControl", "I"},
                                        {"IJKControl", "J"},
                                        {"IJKControl", "K"},
                                        {"FunctionControl", "MIN:"},
                                        {"FunctionControl", "MAX:"}};
    for (const auto& [key, unused] : sources) {
        SCOPED_TRACE((key.first + " / " + key.second).toStdString());
        if (withoutEntry.count(key)) {
            EXPECT_EQ(ours.count(key), 0u);
            continue;
        }
        // Must stop the test rather than just report: find() below would return end() for a
        // missing key, and that can't be dereferenced. A duplicate fails here as well.
        ASSERT_EQ(ours.count(key), 1u);
        const QString russian = ours.find(key)->second;
        // Checks both directions: {IJKControl, I} is listed and must be empty, while {MainWindow,
        // View Faces} is not listed and must have a text.
        EXPECT_EQ(russian.isEmpty(), englishShown.count(key) == 1);
    }
}

TEST(Translation, SharedTextsHaveOneEntry)
{
    const auto ours = readTs(kTsFile);
    // Also guards the loop below, which would pass on an empty map if the file could not be read.
    EXPECT_EQ(ours.count({"MainWindow", "View Faces"}), 1u);
    // Goes over the Russian file itself, so duplicates are caught even for keys that the sources
    // no longer use.
    for (const auto& [key, russian] : ours) EXPECT_EQ(ours.count(key), 1u) << key.second.toStdString();
}

TEST(Translation, CompiledTranslationHoldsTheTextsAsWritten)
{
    // The translator is asked directly and never installed, so a text without a translation comes
    // back empty instead of falling back to the source text as QCoreApplication::translate does.
    QTranslator translator;
    ASSERT_TRUE(translator.load(":/ru_translate"));
    struct Case {
        const char* context;
        const char* source;
        const char* russian;
    };
    const Case cases[] = {
        {"GLWidget", "X in [%1;%2]; Y in [%3;%4]; Z in [%5;%6]", "X в [%1;%2]; Y в [%3;%4]; Z в [%5;%6]"},
        {"GLWidget", "Front", "Сверху"},
        {"GLWidget", "Top", "Спереди"},
        {"GLWidget", "Change Materil Number", "Изменить номер материала"},
        {"Talvex", "Load settings", "Зарузка настроек"},
        {"Talvex", "Error: trying to save more than one block in OFF/MESH.",
         "Ошибка: нельзя сохранять многозонные модели в  OFF/MESH."},
        {"Talvex", "Commit #%1, commit time %2<br/>", ""},
        {"Talvex", "Talvex v1.1.256", ""},
        {"MainWindow", "Rotate to X", "Поворот по \u0425"},
        {"MainWindow", "Transfrom all models as active model", "Трансформировать все модели как текущую"},
        {"MainWindow", "Convert cell functionts to vert.functions", "Преобразование UV-функций"},
        {"MainWindow", "View Faces", "Отображать грани"},
        {"MainWindow", "toolBar", "Панель инструментов"},
        {"MainWindow", "Light", "Свет"},
        {"QWidget", "Scene", "Сцена"},
        {"ModelClass", " # %1", " № %1"},
        {"ModelClass", " pn=%1", " № %1"},
        {"ModelClass", "; Triangleprizm", "; Треугольная призма"},
        {"ModelClass", "; Material # %1", "; Материал № %1"},
        {"ObjectsControl", "Objects", "Модели"},
        {"ObjectsControl", "Enter new name", "Введите новое имя модели"},
        {"IntersectControl", "Draw clipping rectangle", "Рисовать секущую"},
        {"IsoControl", "There is no points", "Полученная модель пуста"},
        {"NeighboursControl", "Cells neighbours", "Соседние ячейки"},
        {"IntersectControl", "Intersection", "Сечение"},
        {"ZonesControl", "DeselectAll", "Снять выделение"},
        {"MaterialsControl", "DeselectAll", "Снять выделение"},
        {"PrimitivesControl", "DeselectAll", "Очистить"},
        {"PrimitivesControl", "Tetrahedron", "Тетраэдр"},
        {"IJKControl", "Zone [0:", "Зоны [0:"},
        // No translation of their own: the source text is shown.
        {"IJKControl", "I", ""},
        {"IntersectControl", "1;1;4", ""},
        {"FunctionControl", "Functions in faces", "Функции в ячейках"},
        {"FunctionControl", "MIN:", ""},
        {"ColorSizeControl", "Lines without colors", "Изолинии на белом фоне"},
        {"IsoControl", "Building model...", "Построение модели..."},
        {"ModelClass", "Isosurface ", "Изоповерхность"},
        {"ConfigDialog", "Config Dialog", "Изменение параметров"},
        {"ConfigDialog", "Colors", "Цвета"},
        {"ConfigDialog", "Reset", "Сбросить к исходным"},
        {"ConfigDialog", "To change language you must restart the program.",
         "Для изменения языка необходимо перезагрузить программу."},
        {"QWidget", "Saving settings", "Настройки сохранения"},
        {"Talvex", "Saving settings", "Сохранение настроек"},
        {"QWidget", "Draw isolines with colid color", "Рисовать изолинии заданным цветом"},
        {"QWidget", "Select triangle, if any point is selected", "Выделять треугольник, если  выбрана хотя бы одна точка"},
        {"QWidget", "Finding neighbours on fly", "Поиск соседних ячеек \"на лету\""},
        {"QWidget", "Use grey scale texture", "Использовать тестуру с оттенками серого"},
        {"QWidget", "Hide opened models (when opening new one)", "Скрывать открываемые модели при открытии новой"},
        // No entry: the source text shows in every language.
        {"ConfigDialog", "Ok", ""},
        {"QWidget", "...", ""},
        {"QWidget", "English", ""},
        {"QWidget", "Русский", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(translator.translate(c.context, c.source), QString::fromUtf8(c.russian));
    }
}

TEST(Translation, IsosurfaceSetsTakeTheTranslatedPrefix)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(":/ru_translate"));
    // Here the translator has to be installed, because the prefix is looked up inside
    // setIsosurfaces and not by the test.
    QCoreApplication::installTranslator(&translator);
    auto source = gridModel(cubeGrid(3, 1.0), [](const double* p) { return p[0]; });
    float level = 1.0f;
    ModelClass* out = nullptr;
    const int result = source->setIsosurfaces(&level, 1, &out, source.get(), 0);
    // Taken out before the first assertion, so a failure that leaves the test early does not do so
    // with Russian still installed.
    QCoreApplication::removeTranslator(&translator);
    ASSERT_EQ(result, 0);
    // The new model comes back through a raw pointer, and the test takes over deleting it once the
    // result is known to be 0.
    std::unique_ptr<ModelClass> built(out);
    // The Russian prefix has no space at its end, unlike the source text "Isosurface ", so the
    // letter follows it directly. The file name keeps the English prefix in either language.
    EXPECT_EQ(built->name, QString::fromUtf8("Изоповерхностьa"));
    EXPECT_EQ(built->fileName, "Isosurface a.vtk");
}
