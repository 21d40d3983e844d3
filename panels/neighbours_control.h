#pragma once
// Selects the neighbourhood of a cell, of the picked vertex or of the current selection in
// the current model, grown in levels of cells sharing a vertex; or makes a vertex given by
// number the current pick. Mesh zones get a cell selection, grid zones a block of cells
// whose outer faces become their selection triangles.
#include "panels/cell_kind_names.h"
#include "panels/panel_frame.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class GridClass;
class MeshClass;

// The level box and the vertex box share one place, and so do the cell-kind row and the
// I row: the layout of the current model and the mode decide which of them show.
struct Ui_NeighboursControl : Ui_PanelFrame {
    QGroupBox* groupBoxLvl;
    QLabel* label_neig_length;
    QSpinBox* spinBox_level_num;
    QCheckBox* checkBox_one_level;
    QGroupBox* groupBox_2;
    QRadioButton* rbCellByNum;
    QRadioButton* rbSelByCurrVert;
    QRadioButton* rbCurSel;
    QRadioButton* rbSelVertex;
    QGroupBox* groupBox_3;
    QSpinBox* spinBox_i;
    QLabel* label_k;
    QLabel* label_i;
    QLabel* label_type;
    QComboBox* comboBox_type;
    QSpinBox* spinBox_j;
    QLabel* label_zone;
    QLabel* label_j;
    QSpinBox* spinBox_k;
    QSpinBox* spinBox_zone;
    QGroupBox* groupBox_Vertex;
    QSpinBox* spinBox_VertNum;
    QLabel* label_zone_vert;
    QLabel* label_VertNum;
    QSpinBox* spinBox_zone_vert;

    void setupUi(QDockWidget* dock);
    void retranslateUi(QDockWidget* dock);
};

class NeighboursControl : public FramedPanel<Ui_NeighboursControl> {
    Q_OBJECT
public:
    NeighboursControl(QWidget* parent, GLWidget* view);

    // Ranges, labels and the cell-kind list from the current model: the grid layout when it
    // has a grid zone, else the mesh layout.
    void initFields();
    // The interface update's refresh.
    void refreshFromView() override { initFields(); }

    // The kind code a cell-kind text stands for: a volume kind by its name, else the text
    // as a base-10 number (0 when it is none).
    int kindOfText(const QString& text) const;

protected:
    // Marks a number field that is losing the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    // A number field changed: searches only while neighbours are found on the fly.
    void ChangeViewOF();
    // Runs the search of the checked mode.
    void ChangeViewOD();
    // Shows the boxes the checked mode needs.
    void ChangeSelType();
    // The cell-number spin follows the chosen kind.
    void ChangeItemType();
    // The kind list and the spins follow the chosen zone.
    void ChangeZoneNum();
    // The vertex-number spin follows the chosen zone.
    void ChangeZoneVertNum();

private:
    // The volume kinds' names, translated once.
    CellKindNames kindNames;
    // A number field changed since the last search or since the panel filled the fields.
    bool fieldsChanged = false;
    // How the editing of a number field ends: Return, the user leaving the field, or the
    // focus going elsewhere without the user (the panel moved, the window left).
    enum class FocusEnd { Confirmed, Left, Moved };
    FocusEnd focusEnd = FocusEnd::Confirmed;

    // A number field confirmed searches; one the user left searches only after a change; a
    // field whose focus went elsewhere keeps its typed value for later.
    void fieldFinished();

    ModelClass* loadedModel() const;
    // The zone the spin chooses, or null when it names none of the list.
    MeshClass* chosenMesh(const ModelClass* model, const QSpinBox* spin) const;
    GridClass* chosenGrid(const ModelClass* model, const QSpinBox* spin) const;
    // The kind list of the zone: polygon kinds by vertex count, then the volume kinds by
    // name, each present in the zone. The first entry becomes current.
    void fillKinds(const MeshClass* zone);
    int comboKind() const;
    // The cell-number spin and its label for count cells; an empty list gives 0..0.
    void rangeCellNumber(int count, bool translated);
    void showZoneWidgets(bool show);
    // The selected surface and triangles of a zone whose selection changed.
    static void rebuildSelection(MeshClass* zone);
    // The model's view data rebuilt in the view's context, and the view repainted.
    void redraw(ModelClass* model);
    bool searchSelection(ModelClass* model, int level, bool lastOnly);
    bool searchVertex(ModelClass* model, int level, bool lastOnly);
    bool searchCell(ModelClass* model, int level, bool lastOnly);
    void pickVertex(ModelClass* model);
};
