#include "panels/opacity_control.h"

#include "model/model_class.h"

#include <QSlider>
#include <QVBoxLayout>

void Ui_OpacityControl::setupUi(QDockWidget* dock)
{
    setupFrame(dock, PanelKind::Opacity);
    dock->setEnabled(true);
    dock->setFloating(false);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable |
                      QDockWidget::DockWidgetFloatable);
    verticalLayout = new QVBoxLayout(dockWidgetContents);
    verticalLayout->setObjectName("verticalLayout");
    horizontalSlider = new QSlider(dockWidgetContents);
    horizontalSlider->setObjectName("horizontalSlider");
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    policy.setHeightForWidth(horizontalSlider->sizePolicy().hasHeightForWidth());
    horizontalSlider->setSizePolicy(policy);
    horizontalSlider->setMinimumSize(QSize(50, 10));
    horizontalSlider->setMaximumSize(QSize(333333, 16777215));
    horizontalSlider->setMaximum(255);
    horizontalSlider->setValue(110);
    horizontalSlider->setOrientation(Qt::Horizontal);
    verticalLayout->addWidget(horizontalSlider);
    dock->setWidget(dockWidgetContents);
    retranslateFrame(dock, PanelKind::Opacity);
    QMetaObject::connectSlotsByName(dock);
}

OpacityControl::OpacityControl(QWidget* parent, GLWidget* view_) : FramedPanel(parent, view_)
{
    QSlider* slider = ui->horizontalSlider;
    const int value = modelValue();
    if (value >= 0) slider->setValue(value);
    // An opaque model shows half transparent as soon as the panel opens.
    if (slider->value() > 250) slider->setValue(128);
    connect(slider, &QSlider::valueChanged, this, &OpacityControl::ChangeView);
    ChangeView();
    show();
}

int OpacityControl::modelValue() const
{
    const ModelClass* model = view ? view->modelList.active() : nullptr;
    return model ? static_cast<int>(model->viewSettings.opacity * 255) : -1;
}

void OpacityControl::initialize()
{
    const int value = modelValue();
    if (value >= 0) ui->horizontalSlider->setValue(value);
}

void OpacityControl::ChangeView()
{
    if (view) view->changeOpacity(ui->horizontalSlider->value());
}
