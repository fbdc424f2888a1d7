#pragma once
// The program's English, for tests: a scope that shows the texts in English and a walk
// over a window that finds every text still in Russian.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSet>
#include <QSpinBox>
#include <QStatusBar>
#include <QStringList>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>
#include <QtGlobal>

#include "Language.h"

namespace lumivex::test {

inline bool HasCyrillic(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x052F) return true;
    return false;
}

// The build tree's translations; the windows made inside the scope speak its language.
class TScopedLanguage {
public:
    explicit TScopedLanguage(const QString& language) {
        if (!UseLanguage(language, QStringLiteral(LUMIVEX_BUILD_DATA_DIR "/translations")))
            qFatal("no translation for %s in %s", qPrintable(language), LUMIVEX_BUILD_DATA_DIR "/translations");
    }
    ~TScopedLanguage() { UseLanguage(QString::fromLatin1(kSourceLanguage), QString()); }
    TScopedLanguage(const TScopedLanguage&) = delete;
    TScopedLanguage& operator=(const TScopedLanguage&) = delete;
};

namespace detail {

// The language menu names itself and each language in that language's own words, so
// that a user who cannot read the current language finds it: these stay Russian in English.
inline bool IsEndonym(const QString& text) {
    return text == QString::fromUtf8("Язык / Language") || text == QString::fromUtf8("Русский");
}

inline void Check(QStringList& found, const QObject* where, const char* what, const QString& text) {
    if (!HasCyrillic(text) || IsEndonym(text)) return;
    const QString name = where->objectName().isEmpty() ? QString::fromLatin1(where->metaObject()->className())
                                                       : where->objectName();
    found << QStringLiteral("%1 (%2): %3").arg(name, QString::fromLatin1(what), text);
}

inline void CheckAction(QStringList& found, const QAction* action) {
    Check(found, action, "text", action->text());
    Check(found, action, "iconText", action->iconText());
    Check(found, action, "toolTip", action->toolTip());
    Check(found, action, "statusTip", action->statusTip());
    Check(found, action, "whatsThis", action->whatsThis());
}

inline void CheckModel(QStringList& found, const QObject* where, const QAbstractItemModel* model) {
    if (!model) return;
    for (const Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        const int n = o == Qt::Horizontal ? model->columnCount() : model->rowCount();
        for (int i = 0; i < n; ++i) {
            Check(found, where, "header", model->headerData(i, o, Qt::DisplayRole).toString());
            Check(found, where, "header tip", model->headerData(i, o, Qt::ToolTipRole).toString());
        }
    }
    // Depth first over every row of every level (a tree's children included).
    QList<QModelIndex> parents{QModelIndex()};
    while (!parents.isEmpty()) {
        const QModelIndex parent = parents.takeLast();
        for (int r = 0; r < model->rowCount(parent); ++r)
            for (int c = 0; c < model->columnCount(parent); ++c) {
                const QModelIndex i = model->index(r, c, parent);
                Check(found, where, "item", i.data(Qt::DisplayRole).toString());
                Check(found, where, "item tip", i.data(Qt::ToolTipRole).toString());
                if (c == 0 && model->hasChildren(i)) parents << i;
            }
    }
}

inline void CheckWidget(QStringList& found, const QWidget* w) {
    Check(found, w, "windowTitle", w->windowTitle());
    Check(found, w, "toolTip", w->toolTip());
    Check(found, w, "statusTip", w->statusTip());
    Check(found, w, "whatsThis", w->whatsThis());
    if (auto* l = qobject_cast<const QLabel*>(w)) Check(found, w, "text", l->text());
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) Check(found, w, "text", b->text());
    if (auto* g = qobject_cast<const QGroupBox*>(w)) Check(found, w, "title", g->title());
    if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        Check(found, w, "text", e->text());
        Check(found, w, "placeholder", e->placeholderText());
    }
    if (auto* e = qobject_cast<const QTextEdit*>(w)) {
        Check(found, w, "text", e->toPlainText());
        Check(found, w, "placeholder", e->placeholderText());
    }
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) {
        Check(found, w, "text", e->toPlainText());
        Check(found, w, "placeholder", e->placeholderText());
    }
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) Check(found, w, "specialValueText", s->specialValueText());
    if (auto* s = qobject_cast<const QSpinBox*>(w)) {
        Check(found, w, "prefix", s->prefix());
        Check(found, w, "suffix", s->suffix());
    }
    if (auto* s = qobject_cast<const QDoubleSpinBox*>(w)) {
        Check(found, w, "prefix", s->prefix());
        Check(found, w, "suffix", s->suffix());
    }
    if (auto* c = qobject_cast<const QComboBox*>(w)) {
        Check(found, w, "currentText", c->currentText());
        CheckModel(found, w, c->model());
    }
    if (auto* v = qobject_cast<const QAbstractItemView*>(w)) CheckModel(found, w, v->model());
    if (auto* t = qobject_cast<const QTabBar*>(w))
        for (int i = 0; i < t->count(); ++i) {
            Check(found, w, "tab", t->tabText(i));
            Check(found, w, "tab tip", t->tabToolTip(i));
        }
    if (auto* m = qobject_cast<const QMenu*>(w)) Check(found, w, "title", m->title());
    if (auto* p = qobject_cast<const QProgressBar*>(w)) Check(found, w, "format", p->format());
    if (auto* s = qobject_cast<const QStatusBar*>(w)) Check(found, w, "message", s->currentMessage());
}

}  // namespace detail

// Every text of root and its children a user can read (titles, hints, menus and their
// actions, items and headers of lists, tables and combo boxes, tabs) that has a
// Cyrillic letter, as "object (property): text".
inline QStringList CyrillicTexts(const QWidget* root) {
    QStringList found;
    QList<const QWidget*> widgets{root};
    for (const QWidget* w : root->findChildren<QWidget*>()) widgets << w;
    QSet<const QAction*> actions;
    for (const QWidget* w : widgets) {
        detail::CheckWidget(found, w);
        for (const QAction* a : w->actions()) actions.insert(a);
    }
    for (const QAction* a : root->findChildren<QAction*>()) actions.insert(a);
    for (const QAction* a : actions) {
        detail::CheckAction(found, a);
        // A menu reached only through its action (a menu bar's submenu).
        if (const QMenu* m = a->menu(); m && !widgets.contains(m)) found << CyrillicTexts(m);
    }
    found.removeDuplicates();
    return found;
}

}  // namespace lumivex::test
