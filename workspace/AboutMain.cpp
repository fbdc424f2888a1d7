#include "AboutMain.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Version.h"

namespace lumivex {

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(tr(" О программе"));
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
    add("LbVersion", tr("Версия %1").arg(QStringLiteral(LUMIVEX_VERSION)), 0, false);
    add("LbPurpose", tr("Программа для обучения основным методам цифровой обработки изображений: "
                            "геометрические преобразования, цифровые фильтры, гистограммы и их "
                            "статистика, преобразование яркости, сравнение изображений, спектр и "
                            "частотные фильтры."),
        0, false);
    add("LbMaker", tr("Разработка: команда проекта Lumivex"), 0, false);
    add("LbPurposeNote", tr("ДЛЯ УЧЕБНОГО ПРОЦЕССА"), 0, true);
    add("LbLicense",
        tr("Свободная программа: лицензия %1 (GNU GPL версии 3 или более поздней)")
            .arg(QStringLiteral(LUMIVEX_LICENSE)),
        0, false);
    layout->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignCenter);
}

}  // namespace lumivex
