/*
 * Builds a fixed help window: a caption, a read-only memo with the hints and an OK button. The
 * constructor takes the memo's contents from the static text(), and OK closes the dialog through
 * accept(). Nothing is read from or written to the database, so it keeps no state between calls.
 */
#include "masterdata/ui/TTip1Form.h"
#include "core/TVars.h"

#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TTip1Form::TTip1Form(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Tip1Form"));
    setWindowTitle(QStringLiteral("Info"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Bedienungshinweise:"), this));
    auto* memo = new QPlainTextEdit(text(), this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setMinimumSize(640, 300);
    l->addWidget(memo);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    l->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The layout holds the dialog at its size hint, so the user can't resize it. The room for the
    // hints therefore comes from the memo's minimum of 640 x 300; longer text scrolls inside it.
    l->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

// Static, so the wording can be had without creating a dialog. The single line breaks are set by
// hand, and the two leading blanks indent the continuation of a "- " item; keep both when the
// wording changes.
QString TTip1Form::text()
{
    return QStringLiteral(
        "Wenn Sie in dieser Liste einen Umlageschlüsel benötigen, dann gehen Sie wie folgt vor:\n\n"
        "- Rufen Sie das Menü Verwaltung - Konten auf.\n\n"
        "- Wählen Sie das Ausgabekonto, das nach dem neuen Umlageschlüssel umgelegt werden soll und\n"
        "  klicken Sie auf \"Ändern\"  (ggf. legen Sie ein neues Ausgabekonto mit dem Schalter \"Neu\" an)\n\n"
        "- Stellen Sie den neuen Umlageschlüssel unter \"Umlageschlüssel\" ein und speichern Sie das Konto.\n\n"
        "- Gehen Sie jetzt wieder in Wohnung-Daten-Anteile. Der neue Schlüssel erscheint nun in \n"
        "  der Liste.\n\n"
        "- Beachten Sie, daß die Schlüssel 2, 48 und 49 \"Personen x Tage\" (bzw. 51, 98 und 99 in der \n"
        "  Eigentümerverwaltung) über den Schalter \"Personenzahl\" eingegeben werden. Neue \n"
        "  Umlageschlüssel werden im Menü \"Verwaltung - Haus - Konten - Umlageschlüssel\" definiert. \n\n"
        "Damit Sie nicht Anteile für Umlageschlüssel eingeben, die Sie nicht verwenden, blendet \n"
        "das Programm hier nur die Umlageschlüssel ein, die Sie für mindestens ein Konto vergeben haben.");
}

}
