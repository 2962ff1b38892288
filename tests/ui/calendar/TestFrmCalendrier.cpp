/*
 * Drives the FrmCalendrier dialog, where HScroll1 holds the month and HScroll2 the year. init pins
 * today to 15/06/2026 through EnvironnementMemoire, so the "current month" button has a fixed
 * target, and cleanup removes that environment again. caseDuJour finds the cell that shows a given
 * day number.
 */
#include "FrmCalendrier.h"
#include "LanceurTests.h"
#include "shell/Environnement.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

class TestFrmCalendrier : public QObject
{
    Q_OBJECT
    EnvironnementMemoire env;

    // Scans cells 0 to 36 for the first label equal to the day number, and returns -1 if no cell
    // matches.
    static int caseDuJour(FrmCalendrier &f, int jour)
    {
        for (int i = 0; i < 37; ++i)
            if (f.casedate(i)->text() == QString::number(jour))
                return i;
        return -1;
    }

private slots:
    void init()
    {
        env.date = QDate(2026, 6, 15);
        DefinirEnvironnement(&env);
    }
    void cleanup() { DefinirEnvironnement(nullptr); }

    void ouvertSurUneDate()
    {
        FrmCalendrier f(QStringLiteral("15/07/2005"));
        QCOMPARE(f.HScroll1()->value(), 7);
        QCOMPARE(f.HScroll2()->value(), 2005);
        const int quinze = caseDuJour(f, 15);
        // The 15th sits in cell 18, so the 1st is in cell 18 - 14 = 4.
        QCOMPARE(quinze, 18); // juillet 2005 commence un vendredi
        QVERIFY(f.casedate(quinze)->styleSheet().contains(QStringLiteral("00ff00")));
        // The cell before the 15th is 14 July, which carries the holiday tooltip.
        QCOMPARE(f.casedate(quinze - 1)->toolTip(), QStringLiteral("Fête nationale"));
        // Mois courant : retour au mois du jour.
        QTest::mouseClick(f.moiscourant(), Qt::LeftButton);
        // Goes back to June 2026, the date set in init.
        QCOMPARE(f.HScroll1()->value(), 6);
        QCOMPARE(f.HScroll2()->value(), 2026);
    }

    void doubleClicRendLaDate()
    {
        FrmCalendrier f{QString()};
        f.HScroll2()->setValue(2016);
        f.HScroll1()->setValue(5);
        QCOMPARE(f.casedate(caseDuJour(f, 16))->toolTip(), QStringLiteral("Lundi de Pentecôte"));
        QTest::mouseDClick(f.casedate(caseDuJour(f, 31)), Qt::LeftButton);
        // A double-click gives the date as dd/MM/yyyy and accepts the dialog.
        QCOMPARE(f.DateCalendrier(), QStringLiteral("31/05/2016"));
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    void echapNeChangeRien()
    {
        FrmCalendrier f(QStringLiteral("15/07/2005"));
        f.show();
        // Moves to February. Escape then rejects the dialog and keeps the date it was opened with.
        f.HScroll1()->setValue(2);
        QTest::keyClick(f.moiscourant(), Qt::Key_Escape);
        QCOMPARE(f.DateCalendrier(), QStringLiteral("15/07/2005"));
        QCOMPARE(f.result(), int(QDialog::Rejected));
    }
};

VARONEL_TEST(TestFrmCalendrier)
#include "TestFrmCalendrier.moc"
