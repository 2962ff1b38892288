#pragma once
// Les PDF que les essais font écrire, lus par les outils de poppler.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Sortie d'un outil de poppler ; vide quand il échoue.
inline QString Poppler(const QString &outil, const QStringList &arguments)
{
    QProcess p;
    p.start(outil, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Texte mis en page du PDF entier, ou de sa page `page` (à partir de 1).
inline QString TexteBrutDuPdf(const QString &pdf, int page = 0)
{
    QStringList a{QStringLiteral("-layout")};
    if (page > 0)
        a << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    return Poppler(QStringLiteral("pdftotext"), a << pdf << QStringLiteral("-"));
}

// Le même, blancs (insécables compris) réduits à un seul.
inline QString TexteDuPdf(const QString &pdf, int page = 0)
{
    return TexteBrutDuPdf(pdf, page).simplified();
}

inline int PagesDuPdf(const QString &pdf)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(Poppler(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}
