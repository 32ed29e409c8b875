/*
 * Reads a question record into play-field texts, each pair of fields joined by CR LF. The right
 * answer comes from ar11 and ar12, followed by af21 to af42.
 */
#include "game/questiontexts.h"

#include "platform/dbf/workarea.h"

QuestionTexts QuestionTexts::ofRecord(const WorkArea& record)
{
    auto lines = [&record](const char* first, const char* second) {
        return record.fieldGet(QLatin1String(first)).toString() + QStringLiteral("\r\n")
            + record.fieldGet(QLatin1String(second)).toString();
    };
    return {lines("fr1", "fr2"),
            {lines("ar11", "ar12"), lines("af21", "af22"), lines("af31", "af32"), lines("af41", "af42")}};
}
