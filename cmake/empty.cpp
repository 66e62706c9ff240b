// Keeps the game library valid while a build holds no game sources yet.
