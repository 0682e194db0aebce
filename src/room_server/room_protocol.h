#pragma once

#include <QJsonObject>
#include <QString>

#include "protocol/rooms.h"

namespace room_server {

struct Room;

// The room server's texts (its messages' names and shapes are protocol::rooms). UTF-8
// literals; turn them into QString with QString::fromUtf8.
namespace texts {
inline constexpr const char* FULL = "Servidor cheio. Tente novamente em alguns minutos.";
inline constexpr const char* NO_ROOM = "Sala não encontrada ou expirada.";
inline constexpr const char* ROOM_TAKEN =
    "Esta sala já tem dois jogadores. Use Reconectar para voltar.";
inline constexpr const char* EXPIRED = "A sala expirou ou o servidor reiniciou.";
inline constexpr const char* BAD_TOKEN = "Não foi possível recuperar esta sessão.";
inline constexpr const char* SEAT_HELD = "Esta sessão ainda está conectada em outra janela.";
inline constexpr const char* NO_SEAT = "Crie ou entre em uma sala primeiro.";
inline constexpr const char* WAITING = "Aguardando a conexão do outro jogador.";
inline constexpr const char* STALE = "O tabuleiro foi atualizado. Tente a jogada novamente.";
inline constexpr const char* OVER = "Partida encerrada.";
inline constexpr const char* NOT_YOUR_TURN = "Aguarde seu turno.";
inline constexpr const char* BAD_MOVE = "Jogada inválida.";
inline constexpr const char* ILLEGAL = "Movimento não permitido.";
inline constexpr const char* BAD_PROMOTION = "Promoção inválida.";
inline constexpr const char* UNKNOWN = "Ação desconhecida.";
// Limits of this server beyond the basic protocol.
inline constexpr const char* ROOM_OPEN = "Você já tem uma sala aberta. Use Reconectar para voltar.";
inline constexpr const char* ADDRESS_ROOMS =
    "Muitas salas abertas a partir desta rede. Tente novamente mais tarde.";
inline constexpr const char* TOO_MANY_TRIES =
    "Muitas tentativas com códigos inválidos. Aguarde um minuto e tente novamente.";
}  // namespace texts

// WebSocket close codes and reasons of the server.
inline constexpr int CLOSE_NORMAL = 1000;
inline constexpr int CLOSE_POLICY = 1008;
inline constexpr int CLOSE_TOO_BIG = 1009;
inline constexpr const char* REASON_LOGIN = "Login timeout";
inline constexpr const char* REASON_TOO_BIG = "Packet too large";
inline constexpr const char* REASON_RATE = "Rate limit";
inline constexpr const char* REASON_IDLE = "Idle timeout";
inline constexpr const char* REASON_REPLACED = "Seat resumed";

// The whole state of a room, with the two seats' live flags, and its message.
protocol::rooms::State state_of(const Room& room, bool white_connected, bool black_connected);
QJsonObject state_message(const Room& room, bool white_connected, bool black_connected);

}  // namespace room_server
