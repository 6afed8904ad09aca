// The AI alarm limits and lamps: the read of the alarm mask and the 16 limits into
// sapAI, txt_AIUp and txt_AIDown, and the write of the limits from those boxes.
#pragma once

#include <QString>
#include <cstdint>

#include "wire/bytes.h"

namespace mxa {

class App;

// A limit box's text as the write reads it: the number it begins with after leading
// blanks, rounded half to even; a text without a leading number throws Error(13), a value
// outside -32768..32767 Error(6).
int16_t limit_value(const QString& text);

// Builder of OpWriteAiAlarm on both links: the 32-byte block after fc 0x33, or the
// payload of the write of 10003/26. A box out of range ends it (logged), nothing sent.
bool WriteAIWarning(App& app);

// Parser of the alarm block, serial reply 0x32 or network read reply of 10003/20.
void DistributeAIWarning(App& app, wire::ByteView payload);
void serial_ai_alarm_reply(App& app, const wire::Bytes& frame);
void serial_ai_alarm_written(App& app, const wire::Bytes& frame);

void cmdFreshAI_Click(App& app);
void cmd_ReadAIWarning_Click(App& app);
void cmd_WriteAIWarning_Click(App& app);

}  // namespace mxa
