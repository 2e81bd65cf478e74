/*
 * Red centred strip with the practice-mode text. refresh shows it only while PracticeMode::on(),
 * running at construction and after each settingsApplied.
 */
#include "core/ui/PracticeBanner.h"
#include "core/PracticeMode.h"
#include "core/ui/Shell.h"

using namespace Qt::Literals::StringLiterals;

PracticeBanner::PracticeBanner(QWidget *parent) : QLabel(parent)
{
    setObjectName(u"lblPracticeBanner"_s);
    setText(u"연습모드 : "_s + PracticeMode::text());
    setAlignment(Qt::AlignCenter);
    setStyleSheet(u"background:#c62828; color:white; font-weight:bold; padding:6px;"_s);
    connect(&Shell::instance(), &Shell::settingsApplied, this, &PracticeBanner::refresh);
    refresh();
}

void PracticeBanner::refresh() { setVisible(PracticeMode::on()); }
