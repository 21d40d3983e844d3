// Saving the current model: the writer is chosen by a word of the dialog's filter.
#include "view/gl_widget.h"

#include "model/model_class.h"

#include <QApplication>

#include <iterator>

namespace {
// Tried in this order; the first word the filter holds picks the writer.
const char* const kWriterWords[] = {"OFF", "MESH", "VTK", "OBJ", "PLY", "DAT", "StarCD", "STL"};
}  // namespace

int GLWidget::writerOfFilter(const QString& filter)
{
    for (int i = 0; i < int(std::size(kWriterWords)); ++i)
        if (filter.contains(QLatin1String(kWriterWords[i]), Qt::CaseInsensitive)) return i;
    return -1;
}

int GLWidget::saveModel(const QString& filter, const QString& fileName, bool binary)
{
    ModelClass* model = modelList.active();
    switch (model ? writerOfFilter(filter) : -1) {
    case 0: return model->saveOFF(fileName, config.saveColorAsMat, config.saveMatInOFF);
    case 1: return model->saveMESH(fileName, config.saveColorAsMat);
    case 2: return model->saveVTK(fileName);
    case 3: return model->saveOBJ(fileName);
    case 4: return model->savePLY(fileName);
    case 5: return model->saveDAT(fileName);
    case 6: return model->saveStarCD(fileName);
    case 7: return binary ? model->saveBinarySTL(fileName) : model->saveTextSTL(fileName);
    default: break;
    }
    return 0;
}
