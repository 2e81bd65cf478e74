/*
 * Builds one row made of a condition combo filled from ProductFinder::choices, a text field and a
 * search button. When withClasses is true it also adds classification and price-class combos.
 * Every way of asking for a search ends in the single searchRequested signal: Enter in the text,
 * the button, F3, picking a class, or picking a condition that needs no text. finder() then reads
 * the current widgets into a ProductFinder.
 */
#include "products/ui/ProductSearchBar.h"
#include "products/cls상품구분코드.h"
#include "products/cls상품분류코드.h"
#include "products/ui/ProductUi.h"
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

ProductSearchBar::ProductSearchBar(QWidget *parent, bool withClasses) : QWidget(parent)
{
    m_kind = ProductUi::combo(this, u"cbo검색구분"_s);
    for (const ProductFinder::Choice &c : ProductFinder::choices())
        m_kind->addItem(c.label, c.kind);
    m_text = ProductUi::field(this, u"txt검색"_s, 60);
    m_text->setPlaceholderText(u"검색어 (초성: ㅅㄱ)"_s);
    // The enterRuns property makes ProductUi's Enter filter leave this field's Enter alone, so
    // returnPressed below can start the search instead of moving focus.
    m_text->setProperty("enterRuns", true);
    auto *go = ProductUi::button(this, u"cmd조회"_s, u"조회 (F3)"_s);
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_kind);
    lay->addWidget(m_text, 1);
    if (withClasses) {
        m_class = ProductUi::combo(this, u"cbo상품분류"_s);
        m_price = ProductUi::combo(this, u"cbo가격분류"_s);
        m_class->setMinimumContentsLength(6);
        m_price->setMinimumContentsLength(6);
        lay->addWidget(new QLabel(u"분류"_s, this));
        lay->addWidget(m_class);
        lay->addWidget(new QLabel(u"가격분류"_s, this));
        lay->addWidget(m_price);
        reloadClasses();
        // activated fires only on a user's pick, and fillCombo also blocks signals, so refilling
        // in reloadClasses never starts a search.
        connect(m_class, &QComboBox::activated, this, &ProductSearchBar::searchRequested);
        connect(m_price, &QComboBox::activated, this, &ProductSearchBar::searchRequested);
    }
    lay->addWidget(go);
    connect(m_text, &QLineEdit::returnPressed, this, &ProductSearchBar::searchRequested);
    connect(go, &QPushButton::clicked, this, &ProductSearchBar::searchRequested);
    // A condition that needs text enables the field and focuses it; one that needs none disables
    // the field and searches at once.
    connect(m_kind, &QComboBox::activated, this, [this] {
        const bool text = ProductFinder::needsText(m_kind->currentData().toInt());
        m_text->setEnabled(text);
        if (text)
            m_text->setFocus();
        else
            emit searchRequested();
    });
    ProductUi::shortcut(this, Qt::Key_F3, [this] { emit searchRequested(); });
}

void ProductSearchBar::reloadClasses()
{
    // Without classes m_class stays nullptr, and m_price with it, so there is nothing to reload.
    if (!m_class)
        return;
    // The current ids are remembered and selected again after the refill; an id no longer listed
    // falls back to the first item, as ProductUi::selectId does.
    const QString c = ProductUi::comboId(m_class), p = ProductUi::comboId(m_price);
    ProductUi::fillCombo(m_class, cls상품분류코드::상품분류Combo_전체미분류포함());
    ProductUi::fillCombo(m_price, cls상품구분코드::상품구분Combo전체미분류포함());
    ProductUi::selectId(m_class, c);
    ProductUi::selectId(m_price, p);
}

ProductFinder ProductSearchBar::finder() const
{
    ProductFinder f;
    f.kind = m_kind->currentData().toInt();
    f.text = m_text->text();
    if (m_class) {
        f.filter.제품분류 = ProductUi::comboId(m_class);
        f.filter.가격분류 = ProductUi::comboId(m_price);
    }
    return f;
}

void ProductSearchBar::setKind(int kind)
{
    // A kind that is not in the combo leaves the selection unchanged, but the text field is still
    // enabled or disabled for that kind.
    const int i = m_kind->findData(kind);
    if (i >= 0)
        m_kind->setCurrentIndex(i);
    m_text->setEnabled(ProductFinder::needsText(kind));
}

void ProductSearchBar::setText(const QString &text) { m_text->setText(text); }
