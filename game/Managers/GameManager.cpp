/*
 * Passes the exit request straight on to the engine.
 */
#include "Managers/GameManager.h"

#include "engine/storage/Application.h"

void GameManager::ExitGame() { engine::Application::Quit(); }
