package org.glamzy.engine;

/**
 * The natives of the engine's GL view renderer, as the phone's renderer declares them: its
 * GLSurfaceView.Renderer and the activity call them on the GL thread. On the desktop the C++ host
 * calls them through the JVM, so every surface, frame, touch and key of the host goes this way.
 */
public final class EngineRenderer {
    private EngineRenderer() {}

    /** The surface was created (again, after the context was lost) with this size in pixels. */
    public static native void nativeInit(int width, int height);

    /** The surface's size changed; the game keeps the frame it was laid out for. */
    public static native void nativeOnSurfaceChanged(int width, int height);

    /** One frame, seconds after the previous one; false once the game has ended. */
    public static native boolean nativeRender(double seconds);

    /** A pointer went down, moved, up or was cancelled, in surface pixels from the top left. */
    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int id, float x, float y);

    /** An Android key code (4 back, 82 menu); true when the game took it. */
    public static native boolean nativeKeyDown(int keyCode);

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    /** The pack's root and the app's files directory; null keeps the one set. */
    public static native void nativeSetPaths(String resourceRoot, String writablePath);

    /** A CA bundle file or a folder of certificates for TLS; null: libcurl's default. */
    public static native void nativeSetCaBundle(String path);
}
