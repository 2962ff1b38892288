#include "EcritureJson.h"

namespace
{
char Hexa(unsigned v)
{
    return static_cast<char>(v < 10 ? '0' + v : 'a' + v - 10);
}
} // namespace

void EcritureJson::chaine(QStringView texte)
{
    separer();
    // Au pire six octets par unité UTF-16 (\uXXXX), plus les guillemets : la
    // place est prise d'un coup, les octets écrits par pointeur.
    const qsizetype avant = octets.size();
    octets.resize(avant + 6 * texte.size() + 2);
    char *o = octets.data() + avant;
    *o++ = '"';
    const char16_t *p = texte.utf16();
    const char16_t *const fin = p + texte.size();
    const auto echappe = [&o](char16_t u) {
        *o++ = '\\';
        *o++ = 'u';
        *o++ = Hexa(u >> 12 & 0xf);
        *o++ = Hexa(u >> 8 & 0xf);
        *o++ = Hexa(u >> 4 & 0xf);
        *o++ = Hexa(u & 0xf);
    };
    while (p != fin) {
        const char16_t u = *p++;
        if (u < 0x80) {
            if (u >= 0x20 && u != u'"' && u != u'\\') {
                *o++ = static_cast<char>(u);
                continue;
            }
            switch (u) {
            case u'"': *o++ = '\\'; *o++ = '"'; break;
            case u'\\': *o++ = '\\'; *o++ = '\\'; break;
            case 0x8: *o++ = '\\'; *o++ = 'b'; break;
            case 0xc: *o++ = '\\'; *o++ = 'f'; break;
            case 0xa: *o++ = '\\'; *o++ = 'n'; break;
            case 0xd: *o++ = '\\'; *o++ = 'r'; break;
            case 0x9: *o++ = '\\'; *o++ = 't'; break;
            default: echappe(u);
            }
        } else if (u < 0x800) {
            *o++ = static_cast<char>(0xc0 | (u >> 6));
            *o++ = static_cast<char>(0x80 | (u & 0x3f));
        } else if (u < 0xd800 || u > 0xdfff) {
            *o++ = static_cast<char>(0xe0 | (u >> 12));
            *o++ = static_cast<char>(0x80 | ((u >> 6) & 0x3f));
            *o++ = static_cast<char>(0x80 | (u & 0x3f));
        } else if (u < 0xdc00 && p != fin && *p >= 0xdc00 && *p <= 0xdfff) {
            // Paire de substitution : un caractère sur quatre octets.
            const char32_t c = 0x10000 + ((char32_t(u) - 0xd800) << 10) + (char32_t(*p++) - 0xdc00);
            *o++ = static_cast<char>(0xf0 | (c >> 18));
            *o++ = static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            *o++ = static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            *o++ = static_cast<char>(0x80 | (c & 0x3f));
        } else {
            // Moitié de paire isolée : pas d'UTF-8 possible, séquence d'échappement.
            echappe(u);
        }
    }
    *o++ = '"';
    octets.resize(o - octets.constData());
}

void EcritureJson::chaines(const QStringList &textes)
{
    debutTableau();
    for (const QString &t : textes)
        chaine(t);
    finTableau();
}
