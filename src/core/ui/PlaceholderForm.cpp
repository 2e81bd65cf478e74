/*
 * Builds an 800 by 600 window named after the form, showing its title and a waiting notice centred
 * in a font 4 points larger.
 */
#include "core/ui/PlaceholderForm.h"
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PlaceholderForm::PlaceholderForm(const QString &formName, const QString &title, QWidget *parent) : QWidget(parent)
{
    setObjectName(formName);
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(title + u"\n\n준비중인 화면입니다."_s, this);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setPointSize(f.pointSize() + 4);
    label->setFont(f);
    layout->addWidget(label);
    resize(800, 600);
}
