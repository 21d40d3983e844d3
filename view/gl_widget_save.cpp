// Saving the current model: the writer is chosen by a word of the dialog's filter
// (the format table of files/model_formats.cpp).
#include "view/gl_widget.h"

#include "files/model_formats.h"
#include "model/model_class.h"

#include "view/wait_cursor.h"


int GLWidget::saveModel(const QString& filter, const QString& fileName, bool binary)
{
    WaitCursor wait;
    ModelClass* model = modelList.active();
    const ModelFormat* format = model ? formatOfSaveFilter(filter) : nullptr;
    return format && format->write ? format->write(*model, fileName, config, binary) : 0;
}
