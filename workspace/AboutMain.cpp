#include "AboutMain.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Version.h"

namespace lumivex {

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QString::fromUtf8(" О программе"));
    setFixedSize(504, 313);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    const auto add = [&](const char* name, const QString& text, int pointSize, bool bold) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        QFont f = label->font();
        if (pointSize > 0) f.setPointSize(pointSize);
        f.setBold(bold);
        label->setFont(f);
        layout->addWidget(label);
        return label;
    };
    add("LbProductName", QStringLiteral("Lumivex"), 20, true);
    add("LbVersion", QString::fromUtf8("Версия " LUMIVEX_VERSION), 0, false);
    add("LbPurpose", QString::fromUtf8("Программа для обучения основным методам цифровой обработки изображений: "
                                       "геометрические преобразования, цифровые фильтры, гистограммы и "
                                       "преобразование яркости."),
        0, false);
    add("LbMaker", QString::fromUtf8("Разработка: команда проекта Lumivex"), 0, false);
    add("LbPurposeNote", QString::fromUtf8("ДЛЯ УЧЕБНОГО ПРОЦЕССА"), 0, true);
    add("LbLicense",
        QString::fromUtf8("Свободная программа: лицензия " LUMIVEX_LICENSE " (GNU GPL версии 3 или более поздней)"),
        0, false);
    layout->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignCenter);
}

}  // namespace lumivex
