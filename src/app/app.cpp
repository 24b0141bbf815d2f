// filled in by the app
