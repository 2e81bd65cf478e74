#pragma once
#include <QWidget>
#include "products/ProductFinder.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The search row of the product lists: condition, text, classification and
// price class; Enter in the text or F3 searches.
class ProductSearchBar : public QWidget
{
    Q_OBJECT
public:
    explicit ProductSearchBar(QWidget *parent = nullptr, bool withClasses = true);
    ProductFinder finder() const;
    void setKind(int kind);
    void setText(const QString &text);
    QLineEdit *textField() const { return m_text; }
    void reloadClasses();

signals:
    void searchRequested();

private:
    QComboBox *m_kind;
    QLineEdit *m_text;
    QComboBox *m_class = nullptr;
    QComboBox *m_price = nullptr;
};
